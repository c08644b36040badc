#pragma once

#include "battle/field/IFieldRun.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monster/MonsterRadar.h"
#include "battle/wall/GreatWall.h"
#include "battle/wave/StageHandler.h"
#include "core/data/DesignData.h"
#include "core/game/GameRootFixture.h"
#include "core/pools/TransParManager.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/util/Random.h"

#include <memory>
#include <string>
#include <vector>

namespace field_test {

// The run's side as the field sees it: every call journaled; a removed monster goes back to its "pool"
// (ResetMonster), as the real registry does.
class FakeRun final : public IFieldRun {
public:
    std::vector<std::string> calls;
    std::vector<CombatMonster*> monsters;
    std::vector<MonsterBullet*> bullets;
    std::vector<Coin*> coins;
    std::vector<Item*> items;
    std::vector<Tomb*> tombs;
    int exp = 0;
    StageCounter counter{0, 1, 0, false};
    engine::Event<CombatMonster&> onRemove;
    // Destroys monster bullets on OnDestroyMe, as the monster-bullet registry does.
    std::vector<engine::Subscription> watches;

    void AddMonsterList(CombatMonster& m) override {
        calls.push_back("AddMonsterList");
        monsters.push_back(&m);
    }
    void RemoveMonsterList(CombatMonster& m) override {
        calls.push_back("RemoveMonsterList");
        onRemove.Raise(m);
        std::erase(monsters, &m);
        m.ResetMonster();
    }
    void SendBossDie() override { calls.push_back("SendBossDie"); }
    engine::Event<CombatMonster&>& OnMonsterRemoveList() override { return onRemove; }
    void AddMonsterBullet(MonsterBullet& b) override;
    void AddCoin(Coin& c) override { coins.push_back(&c); }
    void AddItem(Item& i) override { items.push_back(&i); }
    void AddTomb(Tomb& t) override { tombs.push_back(&t); }
    void AddDeathWords(DeathWords&) override { calls.push_back("AddDeathWords"); }
    void IncreaseExp(int e) override { exp += e; }
    void AddExpByMonsterDie(CombatHero&, int e) override { calls.push_back("HeroExp " + std::to_string(e)); }
    void AddEq(CombatHero&, int eqId) override { calls.push_back("AddEq " + std::to_string(eqId)); }
    std::string HeroName(CombatHero&) const override { return "hero"; }
    StageCounter Counter() const override { return counter; }
};

// A game root with design data the battle field reads (a few monster rows and the tuning values), the
// scene parents, a wall at y = -5 and a stage handler connected to a FakeRun.
class FieldFixture : public gamecore_test::GameRootFixture {
protected:
    DesignData* design = nullptr;
    FakeRun* run = nullptr;
    StageHandler* stageHandler = nullptr;
    GreatWall* wall = nullptr;
    TransParManager* parents = nullptr;

    void SetUp() override;

    // A plain melee monster: 100 hit points, 10 damage, attack speed 15 (a 2 s clock), radar 1.
    static MonsterData MonsterRow(int id) {
        MonsterData row;
        row.MonsterId = id;
        row.Name = "monster" + std::to_string(id);
        row.Damage = 10;
        row.HealthMax = 100;
        row.AttackSpeed = 15;
        row.RadarRadius = 1;
        row.MoveSpeed = 1;
        return row;
    }

    // A monster object with its radar child, initialised as `id` at the position.
    CombatMonster& MakeMonster(int id = 1, engine::Vec3 position = {0, 0, 0});

    // One engine frame, then the unit's Playing update (the loop's call).
    template <class Unit> void PlayingFrame(Unit& unit) {
        engine.Tick();
        unit.PlayingUpdate();
    }
};

} // namespace field_test
