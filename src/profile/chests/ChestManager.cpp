/*
 * Keeps the unopened chests by kind and turns opened ones into currency, cards and further chests
 * for the owning profile. OpenChest takes the chests away, has ChestHandle draw the bundles,
 * stores them for display and then grants them. Chests won this way go back into the same counts
 * through AddChest.
 */
#include "profile/chests/ChestManager.h"

#include "core/events/GameEvents.h"
#include "engine/util/NumberText.h"
#include "profile/wealth/CheckedAmount.h"
#include "profile/world/IProfileServices.h"
#include "profile/world/PlayerData.h"

#include <stdexcept>
#include <string>

namespace {
constexpr int kChestsOpenedTip = 4;
}

ChestManager::ChestManager(IProfileServices& services, PlayerData& owner)
    : _services(&services), _owner(&owner), _chestHandle(services) {}

std::size_t ChestManager::Index(int chestId) {
    // A negative kind must be caught before the cast, which would turn it into a huge index.
    if (chestId < 0 || chestId >= kChestKinds)
        throw std::out_of_range("ChestManager: no chest kind " + engine::FormatInt(chestId));
    return static_cast<std::size_t>(chestId);
}

void ChestManager::AddChest(int chestId, int count) {
    int& held = _chests[Index(chestId)];
    held = CheckedAmount::Add(held, count, "ChestManager.AddChest");
    _services->SendEvent(GameEvents::P_ChestManager_Update);
}

void ChestManager::RemoveChest(int chestId, int count) {
    int& held = _chests[Index(chestId)];
    held = CheckedAmount::Sub(held, count, "ChestManager.RemoveChest");
    _services->SendEvent(GameEvents::P_ChestManager_Update);
}

void ChestManager::OpenChest(int chestId, int number) {
    // Removing the chests first means that chests won in this opening cannot pay for it.
    RemoveChest(chestId, number);
    _services->PlayEncourage2();
    // Stored before the grant, so the new bundles are in place when the open event is sent.
    _chestRewardDatas =
        _chestHandle.OpenChest(chestId, number, _owner->HeroCardManager(), _owner->TecCardManager());
    GainRewards(_chestRewardDatas);
    _services->SendEvent(GameEvents::P_ChestManager_OpenChest);
    _services->SendEvent(GameEvents::showTips, kChestsOpenedTip);
}

void ChestManager::GainRewards(const std::vector<ChestRewardData>& chestRewards) {
    for (const ChestRewardData& reward : chestRewards) {
        if (reward.YuanBao != 0)
            _owner->WealthYuanBao().AddYuanBao(reward.YuanBao);
        if (reward.YuQue != 0)
            _owner->WealthYuQue().AddYuQue(reward.YuQue);
        // The map may be absent, as in a freshly reset RewardTally bundle, so it is tested before
        // it is read.
        if (reward.HeroRewards) {
            for (const RewardCount& pair : *reward.HeroRewards)
                _owner->HeroCardManager().AddHeroCard(pair.Id, pair.Count);
        }
        if (reward.TecRewards) {
            for (const RewardCount& pair : *reward.TecRewards)
                _owner->TecCardManager().AddTecCard(pair.Id, pair.Count);
        }
        // A bundle may have fewer kinds than the 20 kept here (a tally has 5), so the loop stops
        // at the shorter length.
        for (int kind = 0; kind < static_cast<int>(reward.ChestCount.size()) && kind < kChestKinds; ++kind) {
            const int count = reward.ChestCount[static_cast<std::size_t>(kind)];
            if (count != 0)
                AddChest(kind, count);
        }
    }
}

void ChestManager::SaveLoad(const std::vector<int>& chests) {
    // A saved array of fewer than 20 elements makes at throw; further elements would be ignored.
    for (std::size_t i = 0; i < _chests.size(); ++i)
        _chests[i] = chests.at(i);
    _services->SendEvent(GameEvents::P_ChestManager_Update);
}
