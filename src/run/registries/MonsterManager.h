#pragma once

#include "engine/base/Event.h"
#include "run/registries/RegistryList.h"

#include <memory>
#include <vector>

namespace engine {
class IRandom;
}

class CombatMonster;
class Stage;

// The monsters on the field. A monster registers itself at its spawn and reports its own end.
class MonsterManager {
public:
    MonsterManager(::Stage& stage, std::unique_ptr<engine::IRandom> random);
    ~MonsterManager();
    MonsterManager(const MonsterManager&) = delete;
    MonsterManager& operator=(const MonsterManager&) = delete;

    // A monster leaves the field (raised on every RemoveMonsterList call, listed or not).
    engine::Event<CombatMonster&> OnRemoveList;

    // Appends it; a boss is announced (Stage::ShowBoss). A monster already listed is not listed twice.
    void AddMonsterList(CombatMonster& combatMonster);
    // OnRemoveList, then a listed monster is unlisted and, when its object still exists, returned to the
    // monster pool. One not listed is left alone.
    void RemoveMonsterList(CombatMonster& combatMonster);
    // RemoveMonsterList for each listed monster; throws InvalidOperationError "monsterList未被清空" when one
    // stays listed.
    void ClearMonsterList();
    // A listed monster at a uniformly drawn index, or null when none is listed.
    CombatMonster* RandomGetMonster();
    // The boss died: Stage::WinBattle.
    void SendBossDie();

    std::vector<CombatMonster*> MonsterList() const { return _list.Live(); }
    int Count() const { return _list.Count(); }

private:
    ::Stage& _stage;
    std::unique_ptr<engine::IRandom> _random;
    RegistryList<CombatMonster> _list;
};
