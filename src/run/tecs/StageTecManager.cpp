/*
 * Keeps the run's unlocked techs and the ids that are still open. SetUnlockList fills the ids from
 * the player's cards, and UnlockTec takes an id out of them as it adds the tech. SetUnlockList
 * therefore belongs before Reset: run afterwards, it would list the automatically unlocked ids
 * again.
 */
#include "run/tecs/StageTecManager.h"

#include "core/events/GameEvents.h"
#include "core/game/FixedDesignIds.h"
#include "core/game/Game.h"
#include "engine/util/Random.h"
#include "profile/cards/TecCardManager.h"
#include "profile/world/World.h"

#include <algorithm>

void StageTecManager::SetUnlockList(int groupId) {
    _unlockTecIdList.clear();
    for (const TecCard& card : Game::World().PlayerData().TecCardManager().TecCards()) {
        const int group = card.TecBaseInfo.GroupId;
        if (group == 0 || group == groupId)
            _unlockTecIdList.push_back(card.TecBaseInfo.TecId);
    }
}

void StageTecManager::Reset() {
    _tecList.clear();
    for (int tecId : FixedDesignIds::AutoUnlockedTecs)
        UnlockTec(tecId);
    Game::SendEvent(GameEvents::Stage_TecManager_TecList_Update);
}

void StageTecManager::UnlockTec(int tecId) {
    // The StageTec constructor throws for an id without a table row before either list has
    // changed.
    _tecList.push_back(std::make_unique<StageTec>(tecId));
    auto it = std::find(_unlockTecIdList.begin(), _unlockTecIdList.end(), tecId);
    // An id that is not listed is unlocked all the same, such as an automatic one for which the
    // player has no card.
    if (it != _unlockTecIdList.end())
        _unlockTecIdList.erase(it);
    Game::SendEvent(GameEvents::Stage_TecManager_TecList_Update, tecId);
}

void StageTecManager::UpGradeTec(StageTec& stageTec) {
    ++stageTec.Level;
    stageTec.SetEffect();
    Game::SendEvent(GameEvents::Stage_TecManager_TecList_Update);
}

StageTec* StageTecManager::GetTec(int id) {
    return const_cast<StageTec*>(static_cast<const StageTecManager&>(*this).GetTec(id));
}

const StageTec* StageTecManager::GetTec(int id) const {
    for (const auto& tec : _tecList)
        if (tec->TecBaseInfo.TecId == id)
            return tec.get();
    return nullptr;
}

std::optional<int> StageTecManager::RandomGetUnlockedTec() {
    if (_unlockTecIdList.empty())
        return std::nullopt;
    // The empty list has already returned, so the bound is at least 1.
    const int index = _random.Fork()->Next(static_cast<int>(_unlockTecIdList.size()));
    return _unlockTecIdList[static_cast<std::size_t>(index)];
}

bool StageTecManager::CanUnlock(int tecId) const {
    return std::find(_unlockTecIdList.begin(), _unlockTecIdList.end(), tecId) != _unlockTecIdList.end();
}
