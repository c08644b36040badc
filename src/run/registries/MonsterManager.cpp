/*
 * Lists the monsters, passes boss events on to the Stage and returns removed monsters to their
 * pool instead of destroying them. Clearing goes through the same removal, so OnRemoveList is
 * raised there too.
 */
#include "run/registries/MonsterManager.h"

#include "battle/monster/CombatMonster.h"
#include "core/data/InvalidOperationError.h"
#include "core/game/Game.h"
#include "core/pools/MonsterPool.h"
#include "engine/base/GameObject.h"
#include "engine/util/Random.h"
#include "run/stage/Stage.h"

MonsterManager::MonsterManager(::Stage& stage, std::unique_ptr<engine::IRandom> random)
    : _stage(stage), _random(std::move(random)) {}

MonsterManager::~MonsterManager() = default;

void MonsterManager::AddMonsterList(CombatMonster& combatMonster) {
    // The subscription is empty because the list watches no event of the monster:
    // RemoveMonsterList has to be called for it.
    if (!_list.Add(combatMonster, engine::Subscription()))
        return;
    if (combatMonster.MonsterBaseInfo.IsBoss)
        _stage.ShowBoss(combatMonster.MonsterBaseInfo.MonsterId);
}

void MonsterManager::RemoveMonsterList(CombatMonster& combatMonster) {
    // Raised first, so handlers still find a listed monster in the list.
    OnRemoveList.Raise(combatMonster);
    const bool exists = !combatMonster.Owner().IsDestroyed();
    // Unlisted also when its object is gone, so a clean-up never stops on it; only a live object goes back.
    if (_list.Remove(combatMonster) && exists)
        Game::MonsterGoPool().Release(combatMonster);
}

void MonsterManager::ClearMonsterList() {
    // Handles() returns a copy, so entries can be unlisted while the loop runs.
    for (const engine::Handle<CombatMonster>& handle : _list.Handles()) {
        if (CombatMonster* monster = handle.Get())
            RemoveMonsterList(*monster);
        else
            _list.RemoveId(handle.Id()); // its object is gone: nothing to raise or return
    }
    if (!_list.Empty())
        throw InvalidOperationError("monsterList未被清空");
}

CombatMonster* MonsterManager::RandomGetMonster() {
    const std::vector<CombatMonster*> monsters = _list.Live();
    if (monsters.empty())
        return nullptr;
    // The empty case has returned above, so the bound given to Next is at least 1.
    return monsters[static_cast<std::size_t>(_random->Next(static_cast<int>(monsters.size())))];
}

void MonsterManager::SendBossDie() {
    _stage.WinBattle();
}
