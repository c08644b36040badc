#pragma once

#include "battle/field/IFieldRun.h"

#include <functional>

class Stage;
class StageHero;
class World;

// The run's answer to the battle field: its registries, experience, roster and stage counter, looked up in
// the world's run state at every call.
class StageFieldRun final : public IFieldRun {
public:
    explicit StageFieldRun(std::function<::World&()> world) : _world(std::move(world)) {}

    void AddMonsterList(CombatMonster& combatMonster) override;
    void RemoveMonsterList(CombatMonster& combatMonster) override;
    void SendBossDie() override;
    engine::Event<CombatMonster&>& OnMonsterRemoveList() override;

    void AddMonsterBullet(MonsterBullet& monsterBullet) override;
    void AddCoin(Coin& coin) override;
    void AddItem(Item& item) override;
    void AddTomb(Tomb& tomb) override;
    void AddDeathWords(DeathWords& deathWords) override;

    void IncreaseExp(int exp) override;
    // A killer no longer in the roster gains nothing.
    void AddExpByMonsterDie(CombatHero& combatHero, int exp) override;
    // The dropped piece through the equipment use case (tip 31 when the set is full).
    void AddEq(CombatHero& combatHero, int eqId) override;
    std::string HeroName(CombatHero& combatHero) const override;

    StageCounter Counter() const override;

private:
    ::Stage& Stage() const;
    StageHero* RosterHero(CombatHero& combatHero) const;

    std::function<::World&()> _world;
};
