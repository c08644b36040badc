#include "run/registries/DeathWordsManager.h"

#include "battle/pickups/Pickups.h"
#include "core/data/InvalidOperationError.h"
#include "core/game/Game.h"
#include "core/pools/DeathWordsPool.h"
#include "engine/base/GameObject.h"

void DeathWordsManager::AddList(DeathWords& deathWords) {
    engine::Subscription end =
        deathWords.OnTimeOver.Subscribe([this](DeathWords& words) { RemoveList(words); });
    _list.Add(deathWords, std::move(end));
}

void DeathWordsManager::RemoveList(DeathWords& deathWords) {
    const bool exists = !deathWords.Owner().IsDestroyed();
    // Unlisted also when its object is gone, so a clean-up never stops on it; only a live object goes back.
    if (_list.Remove(deathWords) && exists)
        Game::DeathWordsPool().Release(deathWords.Owner());
}

void DeathWordsManager::ClearList() {
    for (const engine::Handle<DeathWords>& handle : _list.Handles()) {
        if (DeathWords* words = handle.Get())
            RemoveList(*words);
        else
            _list.RemoveId(handle.Id());
    }
    if (!_list.Empty())
        throw InvalidOperationError("deathWordsList未被清空");
}
