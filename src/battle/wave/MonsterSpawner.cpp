/*
 * Takes a monster from the shared pool at this point's position and starts it in the mode that
 * IsWildSpawner selects. The pool's object must be a CombatMonster, or the call throws.
 */
#include "battle/wave/MonsterSpawner.h"

#include "battle/monster/CombatMonster.h"
#include "core/game/Game.h"
#include "core/pools/MonsterPool.h"
#include "engine/base/GameObject.h"

#include <stdexcept>

void MonsterSpawner::SpawnSingleMonster(int monsterId) {
    engine::Vec3 position = Owner().GetTransform().Position();
    // A point at z 2 releases its monsters at z 1.9.
    position.z -= 0.1f;
    auto* monster = dynamic_cast<CombatMonster*>(&Game::MonsterGoPool().Get(monsterId, position));
    if (!monster)
        throw std::logic_error("MonsterSpawner: the monster template's root has no CombatMonster");
    if (IsWildSpawner)
        monster->SetWild();
    else
        monster->SetNormalTarget();
}
