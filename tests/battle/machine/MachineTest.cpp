/*
 * Drives combat machines through attacks, skill clicks, damage and timers, and checks what they
 * fire, what it costs them and how they die. Each machine is built by hand from a data row added
 * to the shared config, then wired to its radar, skill handler and bullet spawner. Results are
 * read from three places: the children of the shared bullet parent, the machine's hit points and a
 * death counter fed by the machine's own event. Monsters are put into radar circles directly, so
 * no test here has to move one into range.
 */
#include "battle/bullet/HeroBullet.h"
#include "battle/bullet/MoveToTransform.h"
#include "battle/field/FieldFixture.h"
#include "battle/machine/CombatMachine.h"
#include "battle/machine/MachineBulletSpawner.h"
#include "battle/machine/MachineRadar.h"
#include "battle/machine/MachineSkillHandler.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/states/ActivityStateMachine.h"
#include "battle/states/MachineStates.h"
#include "battle/stats/CombatUnit.h"
#include "core/data/ConfigSO.h"
#include "core/gamemode/GameModeHandler.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/util/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace field_test {
namespace {

class MachineTest : public FieldFixture {
protected:
    engine::GameObject* bulletTemplate = nullptr;
    int deaths = 0;
    // Holds the death subscriptions for as long as the fixture lives, so that machines which die
    // late in a test are still counted.
    std::vector<engine::Subscription> hooks;

    void SetUp() override {
        FieldFixture::SetUp();
        // The player-side bullet: kept inactive, so its copies take part in no contact.
        bulletTemplate = &engine.ActiveScene().Create("HeroBullet");
        bulletTemplate->SetActive(false);
        bulletTemplate->AddComponent<engine::CircleCollider>(0.5f);
        bulletTemplate->AddComponent<MoveToTransform>();
        bulletTemplate->AddComponent<HeroBullet>();
        game->skillTarget = &engine.ActiveScene().Create("SkillTarget");
        modes->GameMode = GameModes::Playing;
    }

    // Adds a fresh data row, builds the machine object with its child radar and spawner, and
    // initialises it from that row. An attack speed of 15 goes with a 2 s clock and 10 with 3 s,
    // that is 30 divided by the speed, so the default of 30 means one second.
    CombatMachine& MakeMachine(CombatMachineClass kind, int hp, float attackSpeed = 30) {
        MachineData row;
        // The id is taken from the row count before the push, so each machine made here gets its
        // own: with three rows present the new one is 103.
        row.MachineId =
            100 + static_cast<int>(const_cast<ConfigSO&>(Game::ConfigSO()).MachineDataSO.datas.size());
        row.CombatMachineClass = kind;
        row.InitDamage = 10;
        row.InitHealthMax = hp;
        row.InitAttackSpeed = attackSpeed;
        row.InitRadarRadius = 2;
        const_cast<ConfigSO&>(Game::ConfigSO()).MachineDataSO.datas.push_back(row);

        engine::GameObject& object = engine.ActiveScene().Create("Machine");
        object.SetTag("Machine");
        auto& machine = object.AddComponent<CombatMachine>();
        machine.SetRandom(std::make_unique<engine::Random>(1));
        auto& target = object.AddComponent<ToBeMonsterTargetUnit>();
        auto& skill = object.AddComponent<MachineSkillHandler>();
        engine::GameObject& radarObject = engine.ActiveScene().Create("MachineRadar", &object);
        auto& radar = radarObject.AddComponent<MachineRadar>();
        radar._circleCollider2D = &radarObject.AddComponent<engine::CircleCollider>(2.0f);
        engine::GameObject& spawnerObject = engine.ActiveScene().Create("MachineBulletSpawner", &object);
        auto& spawner = spawnerObject.AddComponent<MachineBulletSpawner>();
        spawner.HeroBullet = bulletTemplate;
        // Scripted zeroes make the spawner's random choices the same on each run.
        spawner.SetRandom(std::make_unique<engine::ScriptedRandom>(
            std::initializer_list<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        skill.MachineBulletSpawner = &spawner;
        machine.ToBeMonsterTargetUnit = &target;
        machine.MachineSkillHandler = &skill;
        machine.MachineRadar = &radar;
        machine.MachineBulletSpawner = &spawner;
        // Init receives just the id, so the row must already be in the config and the component
        // links must be set before this call.
        machine.Init(row.MachineId);
        hooks.push_back(machine.OnDie.Subscribe([this](CombatMachine&) { ++deaths; }));
        return machine;
    }

    std::size_t Bullets() const { return parents->HeroBulletTransPar->ChildCount(); }
    static int HP(const CombatMachine& m) { return m.CombatUnit->Health.HP(); }
};

TEST_F(MachineTest, ADiCiAtTenHitPointsDiesOnItsFourthAttackWhichLandsAndThenTicksNothing) {
    CombatMachine& dici = MakeMachine(CombatMachineClass::DiCi, 10);
    CombatMonster& monster = MakeMonster();
    // Listing the monster by hand gives the radar attacks a target without waiting for a collider
    // contact.
    dici.MachineRadar->RadarAdd(monster);
    for (int attack = 1; attack <= 3; ++attack)
        dici.RadarAttack();
    // Three attacks have used up nine of the ten hit points through the machine's own cost, so the
    // fourth is the one that kills it.
    EXPECT_EQ(HP(dici), 1);
    EXPECT_EQ(deaths, 0);
    dici.RadarAttack();
    EXPECT_EQ(Bullets(), 4u); // the fourth hit still lands
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(dici.IsDead());
    // A dead machine must ignore a further attack, further damage and two seconds of timers:
    // neither the bullet count nor the death count may move.
    dici.RadarAttack();
    dici.TakeDamage(DamageType::Physical, 5);
    for (int frame = 0; frame < 120; ++frame)
        engine.Tick();
    EXPECT_EQ(Bullets(), 4u);
    EXPECT_EQ(deaths, 1);
}

TEST_F(MachineTest, AGunMuSeriesOfFiveLogsCostsAFifthOfItsMaximumPerLog) {
    struct Case {
        int hp;
        int left;
        int deaths;
    };
    // The fifth is a whole number: 100 / 5 = 20, and five logs take all 100, while 99 / 5 = 19,
    // and five logs take 95 and leave 4 with no death.
    for (const Case c : {Case{100, 0, 1}, Case{99, 4, 0}}) {
        SCOPED_TRACE(c.hp);
        deaths = 0;
        CombatMachine& gunmu = MakeMachine(CombatMachineClass::GunMu, c.hp);
        // Logs of the earlier case still hang under the shared parent, so the series is measured
        // as a difference; the death counter is reset for the same reason.
        const std::size_t before = Bullets();
        gunmu.SkillAttack();
        // Six seconds give the whole series time to finish, since the logs come one after another
        // and not all within the click.
        for (int frame = 0; frame < 6 * 60; ++frame)
            engine.Tick();
        EXPECT_EQ(Bullets() - before, 5u);
        EXPECT_EQ(HP(gunmu), c.left);
        EXPECT_EQ(deaths, c.deaths);
    }
}

TEST_F(MachineTest, ASkillClickOutsidePlayingDoesNothing) {
    CombatMachine& dilei = MakeMachine(CombatMachineClass::DiLei, 50);
    for (GameModes mode : {GameModes::Prepare, GameModes::Finish}) {
        modes->GameMode = mode;
        dilei.SkillAttack();
    }
    EXPECT_EQ(Bullets(), 0u);
    EXPECT_EQ(HP(dilei), 50);
    modes->GameMode = GameModes::Playing;
    dilei.SkillAttack(); // the mine blows itself up
    EXPECT_EQ(Bullets(), 1u);
    EXPECT_EQ(deaths, 1);
}

TEST_F(MachineTest, ATuLeiHitTwiceBlastsOnceAndTheMonsterCirclesDropTheDeadMachine) {
    CombatMachine& tulei = MakeMachine(CombatMachineClass::TuLei, 10);
    CombatMonster& monster = MakeMonster();
    // The monster lists the machine as a target first, so that the death below has an entry to
    // clear.
    monster.MonsterRadar->RadarAdd(*tulei.ToBeMonsterTargetUnit.Get());
    ASSERT_EQ(monster.MonsterRadar->TargetCount(), 1u);
    tulei.TakeDamage(DamageType::Physical, 10);
    // The first hit already used up all ten points; this one must not bring a second blast or a
    // second death report.
    tulei.TakeDamage(DamageType::Physical, 10);
    EXPECT_EQ(Bullets(), 1u);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(monster.MonsterRadar->TargetCount(), 0u);
    // With its last target gone the monster has to go back to marching, or it would stand
    // attacking nothing.
    EXPECT_EQ(monster.CurrentState()->Type(), CombatUnitState::Move);
}

TEST_F(MachineTest, AnIdleMachineKeepsItsCountdownAndAMonsterLeavingTheFieldLeavesTheCircle) {
    CombatMachine& jianta = MakeMachine(CombatMachineClass::JianTa, 50, 15); // a 2 s clock
    CombatMonster& monster = MakeMonster();
    jianta.MachineRadar->RadarAdd(monster);
    // The clock is advanced directly by 1.5 s of its 2 s, which leaves 0.5 s; going idle and
    // finding a new monster must neither reset nor use up that rest.
    jianta.BulletSpawnerTimerTrigger->RepeatUpdate(1.5f);
    run->RemoveMonsterList(monster); // the field's registry drops it: the machine idles
    EXPECT_EQ(jianta.MachineRadar->TargetCount(), 0u);
    EXPECT_EQ(jianta.ActivityStateMachine->State()->Type(), CombatUnitState::Idle);
    CombatMonster& next = MakeMonster();
    jianta.MachineRadar->RadarAdd(next);
    EXPECT_FLOAT_EQ(jianta.BulletSpawnerTimerTrigger->TimeLeft(), 0.5f);
}

TEST_F(MachineTest, TimedShotsRunOnlyForTouShiAndNuTaWithOrWithoutMonsters) {
    CombatMachine& toushi = MakeMachine(CombatMachineClass::TouShi, 50, 10); // every 3 s
    CombatMachine& laji = MakeMachine(CombatMachineClass::LaJi, 50, 10);
    (void)laji;
    // 182 frames are 3 s and two frames to spare: enough for one shot and far from a second at 6
    // s.
    for (int frame = 0; frame < 3 * 60 + 2; ++frame)
        engine.Tick(); // the game-mode loop runs both machines
    // Both machines have the same attack speed, yet there is one bullet: the second machine's
    // clock fires nothing by itself. No monster is present either, so the timed shot needs no
    // target.
    ASSERT_EQ(Bullets(), 1u);
    const engine::GameObject* stone = &parents->HeroBulletTransPar->Child(0);
    EXPECT_FLOAT_EQ(stone->GetTransform().Position().y,
                    toushi.MachineBulletSpawner->Owner().GetTransform().Position().y + 7);
    EXPECT_FLOAT_EQ(stone->GetComponent<HeroBullet>()->DizTime(), 5);
    EXPECT_EQ(stone->GetComponent<HeroBullet>()->BulletDamage(), 10);
}

TEST_F(MachineTest, DestroyedMonsterAndMachineCopiesAreNeverReachedAgain) {
    // A monster copy destroyed (as by a pool overflow) while it lists a machine, then that machine dies.
    CombatMachine& listed = MakeMachine(CombatMachineClass::LaJi, 10);
    CombatMonster& monster = MakeMonster();
    monster.MonsterRadar->RadarAdd(*listed.ToBeMonsterTargetUnit.Get());
    listed.MachineRadar->RadarAdd(monster);
    monster.Owner().Destroy();
    // Destruction takes effect with the frame, so the tick is needed before the monster is really
    // gone and the machine's death can meet a stale entry.
    engine.Tick(); // freed
    listed.TakeDamage(DamageType::Physical, 10);
    EXPECT_EQ(deaths, 1);

    // A machine destroyed in the middle of its GunMu series: the remaining logs never come.
    CombatMachine& gunmu = MakeMachine(CombatMachineClass::GunMu, 100);
    gunmu.SkillAttack();
    engine.Tick();
    // Counted after one frame, in the middle of the series; the six seconds that follow would
    // bring the other logs if the series outlived its machine.
    const std::size_t fired = Bullets();
    gunmu.Owner().Destroy();
    for (int frame = 0; frame < 6 * 60; ++frame)
        engine.Tick();
    EXPECT_EQ(Bullets(), fired);
}

} // namespace
} // namespace field_test
