#pragma once

#include "battle/stats/DamageType.h"
#include "core/gamemode/IGameModeComponent.h"
#include "engine/base/Event.h"

#include <memory>

namespace engine {
class IRandom;
}

class CombatUnit;

// The wall the player defends: its stats, the monster bullets' hits and the GongJiang heal. Every change of
// its hit points is announced; it falls once per run (OnDie and the log line on the hit that brings HP to 0,
// nothing more on later hits) and stands again at the next run's Init.
class GreatWall final : public IGameModeComponent {
public:
    // random: the generator for the wall's units (a new one each run).
    explicit GreatWall(std::unique_ptr<engine::IRandom> random);
    ~GreatWall() override;

    // A new run: a new unit at full Config.GreatWallHp, the fall cleared; joins the game-mode loop the first
    // time only.
    void Init();
    void Init(int greatWallHp);
    void TakeDamage(::DamageType damageType, int damage);
    // value < 0 heals that percent of the maximum; capped at the maximum.
    void RestoreHP(int value);
    bool HasFallen() const { return _fallen; }

    // The run's unit; null before the first Init.
    std::unique_ptr<::CombatUnit> CombatUnit;
    engine::Event<> OnDie;

    std::string TypeName() const override { return "GreatWall"; }

private:
    std::unique_ptr<engine::IRandom> _random;
    bool _registered = false;
    bool _fallen = false;
};
