/*
 * Fires monster bullets by pattern and checks their damage, their flight and what becomes of them
 * when they touch something or outlive their monster. The monster's damage is fixed at 25, so the
 * expected values show each pattern's multiplier. Bullets are normally copied from an inactive
 * template and take part in no contact; the tests then raise the wall event or end the lifetime
 * themselves. The last test uses active bullets and real collisions. Live bullets are read from
 * the run's list, which a removed bullet leaves.
 */
#include "battle/monsterbullet/MonsterBullet.h"
#include "battle/bullet/MoveToTransform.h"
#include "battle/field/FieldFixture.h"
#include "battle/machine/CombatMachine.h"
#include "battle/monsterbullet/MonsterBulletSpawner.h"
#include "battle/stats/CombatUnit.h"
#include "core/data/ConfigSO.h"
#include "engine/base/GameObject.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"

#include <gtest/gtest.h>

namespace field_test {
namespace {

class MonsterBulletTest : public FieldFixture {
protected:
    engine::GameObject* bulletTemplate = nullptr;

    void SetUp() override {
        FieldFixture::SetUp();
        // Set before any monster is made, so that each one starts with this damage.
        design->dataTable.MonsterDatas[1].Damage = 25;
        bulletTemplate = &engine.ActiveScene().Create("MonsterBullet");
        bulletTemplate->SetActive(false);
        bulletTemplate->AddComponent<engine::CircleCollider>(0.5f);
        bulletTemplate->AddComponent<MoveToTransform>();
        bulletTemplate->AddComponent<MonsterBullet>();
    }

    // A monster with its bullet spawner, its bullets made from the template above (inactive unless asked).
    CombatMonster& Shooter(bool activeBullets = false) {
        // Copies take over the template's active state, so this decides whether the bullets can
        // collide. It is set on each call, and a later call does not inherit an earlier choice.
        bulletTemplate->SetActive(activeBullets);
        CombatMonster& monster = MakeMonster();
        auto& spawner = engine.ActiveScene()
                            .Create("MonsterBulletSpawner", &monster.Owner())
                            .AddComponent<MonsterBulletSpawner>();
        spawner.MonsterBullet = bulletTemplate;
        monster.MonsterBulletSpawner = &spawner;
        monster.Init(1); // binds the bullets' parent
        return monster;
    }

    // Returns a copy of the list as it stands, so a caller has to ask again after firing or
    // removing bullets.
    std::vector<MonsterBullet*> Bullets() const { return run->bullets; }
};

// The expected numbers are 25 times a factor: 1 for A1, A2 and A4, 8 for B1 (200) and 4 for B2
// (100). A3 carries 0 because its damage comes with the burst that follows it.
TEST_F(MonsterBulletTest, APatternCarriesTheMonstersDamageTimesItsMultiplier) {
    CombatMonster& monster = Shooter();
    struct Case {
        const char* pattern;
        // Lambdas without captures convert to this plain function pointer, which lets patterns
        // with and without a target share one table.
        void (*fire)(CombatMonster&, const engine::GameObject&);
        int damage;
    };
    const Case cases[] = {
        {"A1",
         [](CombatMonster& m, const engine::GameObject& t) { m.MonsterBulletSpawner->SpawnBulletA1(m, t); },
         25},
        {"A2",
         [](CombatMonster& m, const engine::GameObject& t) { m.MonsterBulletSpawner->SpawnBulletA2(m, t); },
         25},
        {"A3",
         [](CombatMonster& m, const engine::GameObject& t) { m.MonsterBulletSpawner->SpawnBulletA3(m, t); },
         0},
        {"B1", [](CombatMonster& m, const engine::GameObject&) { m.MonsterBulletSpawner->SpawnBulletB1(m); },
         200},
        {"B2", [](CombatMonster& m, const engine::GameObject&) { m.MonsterBulletSpawner->SpawnBulletB2(m); },
         100},
        {"A4", [](CombatMonster& m, const engine::GameObject&) { m.MonsterBulletSpawner->SpawnBulletA4(m); },
         25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        c.fire(monster, wall->Owner());
        ASSERT_FALSE(Bullets().empty());
        // The newest bullet is at the end of the list, so this reads the pattern just fired
        // although earlier bullets are still there.
        EXPECT_EQ(Bullets().back()->BulletDamage(), c.damage);
        EXPECT_EQ(Bullets().back()->DamageType(), DamageType::Physical);
    }
    // Aimed patterns fly at the target; the others stay.
    EXPECT_NE(Bullets()[1]->MoveToTransform->TargetDirection().y, 0);
    EXPECT_FLOAT_EQ(Bullets()[1]->MoveToTransform->MoveSpeed(), 2);
    EXPECT_FLOAT_EQ(Bullets()[3]->Owner().GetTransform().LocalScale().x, 1.5f);
}

TEST_F(MonsterBulletTest, AnA3BoltBurstsOnceAndABurstAfterItsMonsterIsGoneDealsTenPhysical) {
    CombatMonster& monster = Shooter();
    monster.MonsterBulletSpawner->SpawnBulletA3(monster, wall->Owner());
    MonsterBullet* bolt = Bullets().back();
    // An inactive bullet gets no contacts, so the event is raised by hand.
    bolt->OnTriggerGreatWall.Raise(*bolt); // it touches the wall: removed, one burst where it was
    bolt->InvokeFinishDuration();          // its lifetime entry finds it gone
    // Bolt and burst would make two entries, and a second burst from the late lifetime entry would
    // also show here. One entry of 25 means that the bolt left and burst a single time.
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(Bullets()[0]->BulletDamage(), 25);

    struct Case {
        const char* what;
        void (*end)(CombatMonster&, engine::Engine&);
    };
    // The monster object still exists in both cases, so checking that it is alive is not enough.
    // In the first it lies reset in the pool; in the second it is active again but in a new pool
    // generation, and its 25 damage must not be used for the old bolt.
    for (const Case c : {Case{"pooled", [](CombatMonster&m, engine::Engine&) { m.ResetMonster(); }},
                         Case{"reused", [](CombatMonster&m, engine::Engine&) {
                                  m.Owner().BumpPoolGeneration();
                                  m.Init(1);
                              }}}) {
        SCOPED_TRACE(c.what);
        CombatMonster& shooter = Shooter();
        shooter.MonsterBulletSpawner->SpawnBulletA3(shooter, wall->Owner());
        MonsterBullet* next = Bullets().back();
        c.end(shooter, engine);
        next->InvokeFinishDuration();
        // The fixed fallback replaces the multiplied damage, which would have been 25 had the bolt
        // still counted the monster as its own.
        EXPECT_EQ(Bullets().back()->BulletDamage(), MonsterBullet::kPooledMonsterDamage);
        EXPECT_EQ(Bullets().back()->DamageType(), DamageType::Physical);
    }
}

TEST_F(MonsterBulletTest, ABurstAfterTheMonstersCopyWasDestroyedStillComes) {
    CombatMonster& monster = Shooter();
    monster.MonsterBulletSpawner->SpawnBulletA3(monster, wall->Owner());
    MonsterBullet* bolt = Bullets().back();
    monster.Owner().Destroy();
    // After this tick the monster no longer exists, so the bolt has to burst without reading
    // anything from it.
    engine.Tick(); // the copy is freed
    bolt->InvokeFinishDuration();
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(Bullets()[0]->BulletDamage(), MonsterBullet::kPooledMonsterDamage);
}

TEST_F(MonsterBulletTest, AnArrowMeetingTwoMachinesHitsOneAndATrapIsNeverHit) {
    MachineData row;
    row.MachineId = 7;
    row.InitHealthMax = 100;
    row.InitAttackSpeed = 1;
    const_cast<ConfigSO&>(Game::ConfigSO()).MachineDataSO.datas.push_back(row);
    // push_back stored a copy, so changing the same variable now leaves row 7 as it was; row 8
    // differs in its id and in not being a target for monsters.
    row.MachineId = 8;
    row.IsNoneMonsterTarget = true;
    const_cast<ConfigSO&>(Game::ConfigSO()).MachineDataSO.datas.push_back(row);
    auto machineAt = [this](int id, float x) -> CombatMachine& {
        engine::GameObject& object = engine.ActiveScene().Create("Machine");
        object.SetTag("Machine");
        object.GetTransform().SetPosition({x, 0, 0});
        // Machines at 0.1, -0.1 and 0 with these boxes overlap one another, so an arrow arriving
        // there touches all three at about the same time.
        object.AddComponent<engine::BoxCollider>(engine::Vec2{0.3f, 0.3f});
        auto& machine = object.AddComponent<CombatMachine>();
        machine.Init(id);
        return machine;
    };
    CombatMachine& a = machineAt(7, 0.1f);
    CombatMachine& b = machineAt(7, -0.1f);
    CombatMachine& trap = machineAt(8, 0);
    // Active bullets are needed here, because the hit must come from the collision itself.
    CombatMonster& monster = Shooter(true);
    monster.MonsterBulletSpawner->SpawnBulletA2(monster, a.Owner());
    engine.Tick(); // the contacts of the new bullet
    engine.Tick();
    // Which of the two is struck first is left open; adding up both losses checks that the arrow's
    // 25 was dealt once, where two hits would give 50.
    const int hit = (100 - a.CombatUnit->Health.HP()) + (100 - b.CombatUnit->Health.HP());
    EXPECT_EQ(hit, 25);
    EXPECT_EQ(trap.CombatUnit->Health.HP(), 100);
    EXPECT_TRUE(Bullets().empty());
}

} // namespace
} // namespace field_test
