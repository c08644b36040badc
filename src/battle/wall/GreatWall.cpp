/*
 * Keeps the wall's hit points in a unit that Init replaces, while registration with the game-mode
 * loop happens once behind _registered. Damage and healing both pass through that unit and then
 * send the same health event; before the first Init there is no unit and both return without an
 * event.
 */
#include "battle/wall/GreatWall.h"

#include "battle/stats/CombatUnit.h"
#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/log/Log.h"
#include "engine/util/Random.h"

GreatWall::GreatWall(std::unique_ptr<engine::IRandom> random) : _random(std::move(random)) {}

GreatWall::~GreatWall() = default;

void GreatWall::Init() {
    Init(Game::Config().GreatWallHp);
}

void GreatWall::Init(int greatWallHp) {
    if (!_registered) {
        Game::RegGameMode(*this);
        _registered = true;
    }
    CombatUnit = std::make_unique<::CombatUnit>(
        CombatUnitData(DamageType::Physical, 0, greatWallHp, 0, 0, 0, 0), *_random);
    _fallen = false;
}

void GreatWall::TakeDamage(::DamageType damageType, int damage) {
    if (!CombatUnit)
        return;
    CombatUnit->TakeDamage(damageType, damage);
    Game::SendEvent(GameEvents::Stage_GreatWall_Health_Update);
    if (CombatUnit->Health.HP() > 0 || _fallen)
        return;
    // Set before OnDie is raised, so a handler that hits the wall again cannot raise it twice.
    _fallen = true;
    OnDie.Raise();
    engine::Log::Info("城墙塌了！");
}

void GreatWall::RestoreHP(int value) {
    if (!CombatUnit)
        return;
    CombatUnit->AddHp(value);
    Game::SendEvent(GameEvents::Stage_GreatWall_Health_Update);
}
