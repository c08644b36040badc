/*
 * Fires the hero's bullet patterns one at a time on a small fixed field and compares the resulting
 * bullet with a row of expected values. The fixture builds a hero with a real spawner, a monster,
 * a skill target and a field centre, and gives the spawner a scripted generator so that scattered
 * patterns land on known points. For a row, the test queues the draws, fires, picks out the new
 * bullet, checks its set-up, moves it for 0.1 s and then raises its hit and expiry events by hand.
 * Rows share one spawner and one scene, so sounds, timers and bullets of earlier rows must be kept
 * apart from the current one.
 */
#include "battle/hero/HeroBulletSpawner.h"

#include "battle/BattleFixture.h"
#include "battle/bullet/HeroBullet.h"
#include "battle/bullet/MoveToTransform.h"
#include "battle/hero/CombatHero.h"
#include "battle/monster/CombatMonster.h"
#include "battle/skilltarget/SpecialSkillTarget.h"
#include "battle/stats/CombatUnit.h"
#include "core/timers/Timer.h"
#include "core/timers/TimerTriggers.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/util/Random.h"
#include "engine/util/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <functional>

namespace battle_test {
namespace {

// A hero at (0, -101, -3) with its spawner at local (0, 0.1, 3), so bullets are born at (0, -100.9, 0); its
// final damage is 20. A monster stands at (0, -99.9, 0) (straight above), the skill target marker at
// (-1, -101, 0) (to the hero's left) and the field centre at (0, -101.3, 0).
class HeroBulletSpawnerTest : public BattleFixture {
protected:
    engine::GameObject* heroObject = nullptr;
    CombatHero* hero = nullptr;
    HeroBulletSpawner* spawner = nullptr;
    // A plain view of the generator, which the spawner owns once SetRandom has taken it; it is
    // kept so that tests can queue draws.
    engine::ScriptedRandom* random = nullptr;
    CombatMonster* monster = nullptr;
    // Holds the bullets already handed out by NewBullets, which is how it tells new ones from old.
    std::vector<HeroBullet*> made;

    void SetUp() override {
        // The base set-up runs first because the code below already uses the fixture's engine,
        // game and parents.
        BattleFixture::SetUp();
        engine::Scene& scene = engine.ActiveScene();
        heroObject = &scene.Create("Hero");
        heroObject->GetTransform().SetPosition({0, -101, -3});
        hero = &heroObject->AddComponent<CombatHero>();
        engine::Random unitRandom(1);
        // The base damage of 20 is what the table's damage column builds on: a multiplier of 0.3
        // gives 6 and one of 1.5 gives 30.
        hero->CombatUnit = std::make_shared<CombatUnit>(
            CombatUnitData(DamageType::Physical, 20, 100, 0, 0, 10.0f, 2.0f), unitRandom);
        engine::GameObject& spawnerObject = scene.Create("HeroBulletSpawner", heroObject);
        spawnerObject.GetTransform().SetLocalPosition({0, 0.1f, 3});
        spawner = &spawnerObject.AddComponent<HeroBulletSpawner>();
        spawner->HeroBullet = &BulletTemplate();
        auto scripted = std::make_unique<engine::ScriptedRandom>();
        // The raw pointer has to be taken before the move, which leaves the local unique_ptr
        // empty.
        random = scripted.get();
        spawner->SetRandom(std::move(scripted));
        hero->HeroBulletSpawner = spawner;
        // Init comes after the bullet template, the generator, the hero's stats and the link
        // between hero and spawner are all set.
        spawner->Init(*hero);

        engine::GameObject& monsterObject = scene.Create("Monster");
        // One unit straight above the spawner, so aimed patterns head along +y and face 90
        // degrees.
        monsterObject.GetTransform().SetPosition({0, -99.9f, 0});
        monster = &monsterObject.AddComponent<CombatMonster>();

        engine::GameObject& marker = scene.Create("SkillTarget");
        // Seen from the spawner the marker is 1 left and 0.1 down. Patterns aimed at it move along
        // that slant, while their expected facing is a plain 180.
        marker.GetTransform().SetPosition({-1, -101, 0});
        game->skillTarget = &marker;
        auto& special = scene.Create("SpecialSkillTarget").AddComponent<SpecialSkillTarget>();
        // The centre lies apart from the hero, the spawner and the marker, so a pattern placed
        // there, such as B12, cannot pass by using one of those points.
        special.CenterPos = {0, -101.3f, 0};
        game->specialSkillTarget = &special;
        // Drops any sounds logged during set-up, so the first row starts from an empty list.
        Played();
    }

    // The bullets made since the last call.
    std::vector<HeroBullet*> NewBullets() {
        std::vector<HeroBullet*> bullets;
        for (engine::GameObject* child : parents->HeroBulletTransPar->Children())
            if (auto* bullet = child->GetComponent<HeroBullet>())
                if (std::find(made.begin(), made.end(), bullet) == made.end())
                    bullets.push_back(bullet);
        // The new bullets are recorded after the scan, which reads the same list to decide what is
        // new.
        made.insert(made.end(), bullets.begin(), bullets.end());
        return bullets;
    }
};

// One row of the pattern table: how to fire, which draws to queue and what the bullet should look
// like. Rows are filled by position, so changing the order of these fields means changing the rows
// as well.
struct PatternCase {
    const char* name;
    std::function<void(HeroBulletSpawner&, CombatHero&, CombatMonster&)> fire;
    // For position scatter a draw counts as 1/200 of a unit: in C402 the draws 99 and -100 shift
    // the hero's position (0, -101) to (0.495, -101.5). The queue must match the order in which
    // the spawner asks.
    std::vector<int> randoms; // the spawner's draws, in order
    int effect;
    // In degrees, with 0 to the right, 90 up, 180 left and -90 down, as the four patterns B20 to
    // B23 show.
    float rotation;
    std::vector<std::string> sounds;
    // The final damage of 20 times the pattern's multiplier; 0 stands for an orb whose own touch
    // does no harm, as in A6 and B6.
    int damage;
    // For example, a bullet at scale 0.1 has a world radius of 0.5 x 0.1 = 0.05.
    float radius; // world radius of the 0.5 circle at the bullet's scale
    // Compared with the Duration of the bullet's timer entry, in seconds.
    float life;
    float stun;
    // True when the first monster hit destroys the bullet; otherwise it must outlast the hit and
    // end on expiry.
    bool endsAtFirstHit;
    // Shows speed and direction together: A2 goes from y -100.9 to -100.7, which is 0.2 in 0.1 s
    // or 2 units per second. A bullet that stands still keeps its starting point.
    engine::Vec3 after; // position after 0.1 s of Playing
};

// Builds the sound names in the order they should be heard, so {22, 46} becomes Move22, Move46.
// Rows for silent patterns give an empty list directly.
std::vector<std::string> Moves(std::initializer_list<int> ids) {
    std::vector<std::string> names;
    for (int id : ids)
        names.push_back("Move" + std::to_string(id));
    return names;
}

using S = HeroBulletSpawner;
using H = CombatHero;
using M = CombatMonster;
constexpr engine::Vec3 kSpawner{0, -100.9f, 0};
constexpr engine::Vec3 kTarget{0, -99.9f, 0};
constexpr engine::Vec3 kSkill{-1, -101, 0};
// The unit direction from the spawner toward the skill target is (-0.995037, -0.0995037).
engine::Vec3 TowardSkill(float distance) {
    return {-0.995037f * distance, -100.9f - 0.0995037f * distance, 0};
}

// Expected values are the pattern tables' (effect, facing, sounds, multiplier x 20, scale x 0.5, life, stun,
// first hit, motion x 0.1 s).
const PatternCase kPatterns[] = {
    {"A1",
     [](S& s, H& h, M& m) { s.SpawnBulletA1(h, m); },
     {},
     61,
     90,
     Moves({2}),
     20,
     0.5f,
     0.2f,
     0,
     false,
     kSpawner},
    {"A2",
     [](S& s, H& h, M& m) { s.SpawnBulletA2(h, m); },
     {},
     28,
     90,
     Moves({0}),
     20,
     0.05f,
     10,
     0,
     true,
     {0, -100.7f, 0}},
    {"A3",
     [](S& s, H& h, M&) { s.SpawnBulletA3(h); },
     {},
     238,
     0,
     Moves({22, 46}),
     10,
     1,
     0.5f,
     0.5f,
     false,
     kSpawner},
    {"A4 without target",
     [](S& s, H& h, M&) { s.SpawnBulletA4(h); },
     {100},
     83,
     0,
     Moves({34}),
     6,
     0.25f,
     20,
     0.3f,
     false,
     {0.5f, -106.45f, -0.2f}},
    {"A4",
     [](S& s, H& h, M& m) { s.SpawnBulletA4(h, m); },
     {},
     21,
     90,
     Moves({2}),
     20,
     0.75f,
     0.5f,
     0,
     false,
     kSpawner},
    {"A6",
     [](S& s, H& h, M& m) { s.SpawnBulletA6(h, m); },
     {},
     2,
     90,
     Moves({41}),
     0,
     0.05f,
     5,
     0,
     true,
     {0, -100.8f, 0}},
    {"A7",
     [](S& s, H& h, M& m) { s.SpawnBulletA7(h, m); },
     {},
     66,
     0,
     Moves({9}),
     20,
     0.5f,
     3,
     0,
     false,
     kTarget},
    {"A9",
     [](S& s, H& h, M& m) { s.SpawnBulletA9(h, m); },
     {},
     28,
     90,
     Moves({38}),
     20,
     0.05f,
     0.3f,
     0,
     false,
     {0, -99.9f, 0}},
    {"A10",
     [](S& s, H& h, M& m) { s.SpawnBulletA10(h, m); },
     {},
     40,
     0,
     Moves({8}),
     10,
     0.5f,
     0.5f,
     0,
     false,
     kTarget},
    {"A11",
     [](S& s, H& h, M& m) { s.SpawnBulletA11(h, m); },
     {},
     200,
     0,
     Moves({10}),
     20,
     0.375f,
     0.5f,
     1,
     false,
     kTarget},
    {"A12",
     [](S& s, H& h, M& m) { s.SpawnBulletA12(h, m); },
     {},
     96,
     0,
     Moves({3}),
     20,
     0.5f,
     1,
     0,
     false,
     kTarget},
    {"A13",
     [](S& s, H& h, M& m) { s.SpawnBulletA13(h, &m); },
     {},
     54,
     90,
     Moves({27}),
     20,
     0.05f,
     0.2f,
     0,
     false,
     {0, -100.4f, 0}},
    {"B1",
     [](S& s, H& h, M&) { s.SpawnBulletB1(h); },
     {},
     80,
     0,
     Moves({7}),
     20,
     0.5f,
     0.5f,
     0,
     false,
     kSpawner},
    {"B2",
     [](S& s, H& h, M&) { s.SpawnBulletB2(h, 1.5f); },
     {},
     28,
     180,
     Moves({0}),
     30,
     0.1f,
     5,
     0,
     true,
     TowardSkill(0.2f)},
    {"B3",
     [](S& s, H& h, M&) { s.SpawnBulletB3(h); },
     {},
     12,
     0,
     Moves({33}),
     20,
     0.5f,
     1,
     0,
     false,
     kSpawner},
    {"B04", [](S& s, H& h, M&) { s.SpawnBulletB04(h); }, {}, 601, 0, {}, 20, 0.5f, 1.5f, 0, false, kSpawner},
    {"B5", [](S& s, H& h, M&) { s.SpawnBulletB5(h); }, {}, 32, 0, {}, 20, 0.5f, 0.5f, 0, false, kSpawner},
    {"B6",
     [](S& s, H& h, M&) { s.SpawnBulletB6(h, 1.5f, 2); },
     {},
     2,
     180,
     Moves({41}),
     0,
     0.1f,
     3,
     0,
     true,
     TowardSkill(0.1f)},
    {"B07",
     [](S& s, H& h, M&) { s.SpawnBulletB07(h); },
     {},
     604,
     0,
     Moves({16, 33}),
     20,
     0.375f,
     1.5f,
     0,
     false,
     kSpawner},
    {"B7",
     [](S& s, H& h, M&) {
         // The draws 20 and -40 shift the given point (1, -100) by 0.1 and -0.2, and 6 goes with
         // the radius of 0.6. The arguments 1.5 and 2.5 show up as damage 30 and as the life of
         // 2.5 s.
         s.SpawnBulletB7(h, {1, -100, 0}, 1.5f, 2.5f);
     },
     {20, -40, 6},
     66,
     0,
     Moves({9}),
     30,
     0.6f,
     2.5f,
     0,
     false,
     {1.1f, -100.2f, 0}},
    {"B8",
     [](S& s, H& h, M&) { s.SpawnBulletB8(h, 10, 1.5f); },
     {},
     73,
     0,
     Moves({5}),
     30,
     1,
     2,
     0,
     false,
     kSpawner},
    {"B9",
     [](S& s, H& h, M&) { s.SpawnBulletB9(h, 1.5f); },
     {},
     28,
     180,
     Moves({1}),
     30,
     0.075f,
     1,
     0,
     false,
     TowardSkill(1)},
    {"B010",
     [](S& s, H& h, M&) { s.SpawnBulletB010(h); },
     {},
     602,
     0,
     Moves({16}),
     20,
     0.375f,
     1.5f,
     0,
     false,
     kSpawner},
    {"B10",
     [](S& s, H& h, M&) {
         // No draws are queued, as the bullet is expected exactly on the given point, unlike the
         // scattered B7.
         s.SpawnBulletB10(h, {1, -98, 0}, 1.5f, 2);
     },
     {},
     40,
     0,
     Moves({8}),
     6,
     0.5f,
     0.5f,
     0,
     false,
     {1, -98, 0}},
    {"B011",
     [](S& s, H& h, M&) { s.SpawnBulletB011(h); },
     {},
     611,
     0,
     Moves({12, 33}),
     20,
     0.375f,
     1.5f,
     0,
     false,
     kSpawner},
    {"B11",
     [](S& s, H& h, M& m) { s.SpawnBulletB11(h, m, 1.5f); },
     {},
     200,
     0,
     Moves({10}),
     30,
     0.375f,
     0.5f,
     3,
     false,
     kTarget},
    {"B012",
     [](S& s, H& h, M&) { s.SpawnBulletB012(h); },
     {},
     603,
     0,
     Moves({14}),
     20,
     0.375f,
     1.5f,
     0,
     false,
     kSpawner},
    {"B12",
     [](S& s, H& h, M&) { s.SpawnBulletB12(h); },
     {},
     882,
     0,
     Moves({3}),
     4,
     5,
     1.2f,
     0,
     false,
     {0, -101.3f, 0}},
    {"B13",
     [](S& s, H& h, M&) { s.SpawnBulletB13(h, 1.5f); },
     {},
     141,
     0,
     Moves({10}),
     30,
     0.25f,
     0.3f,
     0,
     false,
     kSpawner},
    {"B014",
     [](S& s, H& h, M&) { s.SpawnBulletB014(h); },
     {},
     610,
     0,
     {},
     20,
     0.375f,
     1.5f,
     0,
     false,
     kSpawner},
    {"B14",
     [](S& s, H& h, M&) { s.SpawnBulletB14(h, 1.5f, 2); },
     {},
     254,
     0,
     Moves({33}),
     10,
     1.5f,
     2,
     2,
     false,
     kSkill},
    {"B20",
     [](S& s, H& h, M&) { s.SpawnBulletB20(h); },
     {},
     33,
     90,
     Moves({44}),
     20,
     0.5f,
     3,
     0,
     false,
     {0, -100.7f, 0}},
    {"B21",
     [](S& s, H& h, M&) { s.SpawnBulletB21(h); },
     {},
     33,
     -90,
     Moves({44}),
     20,
     0.5f,
     3,
     0,
     false,
     {0, -101.1f, 0}},
    {"B22",
     [](S& s, H& h, M&) { s.SpawnBulletB22(h); },
     {},
     33,
     180,
     Moves({44}),
     20,
     0.5f,
     3,
     0,
     false,
     {-0.2f, -100.9f, 0}},
    {"B23",
     [](S& s, H& h, M&) { s.SpawnBulletB23(h); },
     {},
     33,
     0,
     Moves({44}),
     20,
     0.5f,
     3,
     0,
     false,
     {0.2f, -100.9f, 0}},
    {"C205",
     [](S& s, H& h, M&) { s.SpawnBulletC205(h); },
     {},
     28,
     90,
     Moves({51}),
     6,
     0.05f,
     1,
     0,
     true,
     {0, -100.6f, 0}},
    {"C305",
     [](S& s, H& h, M&) { s.SpawnBulletC305(h); },
     {},
     28,
     90,
     Moves({51}),
     6,
     0.05f,
     1.5f,
     0,
     false,
     {0, -100.6f, 0}},
    {"C401",
     [](S& s, H& h, M&) { s.SpawnBulletC401(h); },
     {},
     33,
     90,
     Moves({52}),
     6,
     0.375f,
     0.75f,
     0,
     false,
     {0, -100.7f, 0}},
    {"C501",
     [](S& s, H& h, M&) { s.SpawnBulletC501(h); },
     {},
     33,
     90,
     Moves({52}),
     6,
     0.5f,
     2,
     0,
     false,
     {0, -100.7f, 0}},
    {"C402",
     [](S& s, H& h, M&) { s.SpawnBulletC402(h); },
     {99, -100},
     37,
     0,
     Moves({53}),
     6,
     0.4f,
     0.5f,
     0,
     false,
     {0.495f, -101.5f, -3}},
    {"C502",
     [](S& s, H& h, M&) { s.SpawnBulletC502(h); },
     {0, 0},
     37,
     0,
     Moves({53}),
     6,
     0.5f,
     0.5f,
     0,
     false,
     {0, -101, -3}},
    {"C403",
     [](S& s, H& h, M&) { s.SpawnBulletC403(h); },
     {},
     96,
     0,
     Moves({54}),
     6,
     0.5f,
     1,
     0,
     false,
     kSpawner},
    {"C503",
     [](S& s, H& h, M&) { s.SpawnBulletC503(h); },
     {},
     96,
     0,
     Moves({54}),
     10,
     0.5f,
     1,
     0,
     false,
     kSpawner},
    {"C404",
     [](S& s, H& h, M&) { s.SpawnBulletC404(h); },
     {},
     227,
     0,
     Moves({55, 56}),
     6,
     1,
     1,
     0,
     false,
     kSpawner},
    {"C504",
     [](S& s, H& h, M&) { s.SpawnBulletC504(h); },
     {},
     15,
     0,
     Moves({55, 56}),
     6,
     1.25f,
     0.5f,
     0,
     false,
     kSpawner},
    {"C505 left",
     [](S& s, H& h, M&) { s.SpawnBulletC505(h, -1, 0, 1); },
     {},
     69,
     180,
     Moves({52}),
     6,
     0.5f,
     0.5f,
     0,
     false,
     {-0.2f, -100.9f, 0}},
    {"C505 right",
     [](S& s, H& h, M&) { s.SpawnBulletC505(h, 1, 0, 2); },
     {},
     69,
     0,
     Moves({52}),
     6,
     0.5f,
     0.5f,
     0,
     false,
     {0.2f, -100.9f, 0}},
    {"C506",
     [](S& s, H& h, M&) { s.SpawnBulletC506(h); },
     {-100, 99},
     8,
     0,
     {},
     6,
     0.25f,
     5,
     0,
     false,
     {-0.5f, -100.505f, -3}},
    {"C509",
     [](S& s, H& h, M&) { s.SpawnBulletC509(h); },
     {},
     12,
     0,
     Moves({57}),
     20,
     0.5f,
     1,
     0,
     false,
     kSpawner},
    {"C513",
     [](S& s, H& h, M&) { s.SpawnBulletC513(h); },
     {},
     151,
     0,
     Moves({56}),
     2,
     1.25f,
     0.5f,
     0.2f,
     false,
     kSpawner},
};

TEST_F(HeroBulletSpawnerTest, EveryNamedPatternMakesTheBulletOfItsRow) {
    for (const PatternCase& c : kPatterns) {
        SCOPED_TRACE(c.name);
        // The draws have to be queued before firing, since the spawner takes them while it makes
        // the bullet.
        for (int value : c.randoms)
            random->Push(value);
        // Entries of earlier rows may still be in the list, so the check is for growth by one and
        // not for a total.
        const std::size_t entries = timer->heroBulletTimers.size();
        c.fire(*spawner, *hero, *monster);
        const std::vector<HeroBullet*> bullets = NewBullets();
        // Guards the index below. A failure here ends the whole test, so later rows are not run;
        // the EXPECT checks let the loop go on.
        ASSERT_EQ(bullets.size(), 1u);
        HeroBullet& bullet = *bullets[0];
        EXPECT_EQ(EffectOf(bullet.Owner()), (std::pair<int, float>{c.effect, c.rotation}));
        // The whole list is compared, so an extra sound fails too, and an empty row demands
        // silence. Reading the sounds also clears them for the next row.
        EXPECT_EQ(Played(), c.sounds);
        EXPECT_EQ(bullet.BulletDamage(), c.damage);
        EXPECT_NEAR(bullet.Owner().GetComponent<engine::CircleCollider>()->WorldRadius(), c.radius, 1e-5f);
        ASSERT_EQ(timer->heroBulletTimers.size(), entries + 1);
        // The new entry is the last one, which the size check just above makes fit to read.
        EXPECT_FLOAT_EQ(timer->heroBulletTimers.back().Duration, c.life);
        EXPECT_FLOAT_EQ(bullet.DizTime(), c.stun);
        EXPECT_EQ(bullet.Hero(), hero);

        // Six steps of 1/60 s make the 0.1 s of the table. Calling the mover directly, without an
        // engine tick, keeps contacts and timers from ending the bullet on the way.
        for (int frame = 0; frame < 6; ++frame)
            bullet.MoveToTransform->Move(1.0f / 60);
        const engine::Vec3 at = bullet.Owner().GetTransform().Position();
        EXPECT_NEAR(at.x, c.after.x, 1e-3f);
        EXPECT_NEAR(at.y, c.after.y, 1e-3f);
        EXPECT_NEAR(at.z, c.after.z, 1e-3f);

        int destroyed = 0;
        // Subscribed before either event is raised, so the count covers the hit as well as the
        // expiry.
        bullet.OnDestroyMe.Subscribe([&](HeroBullet&) { ++destroyed; }).Release();
        // Raised by hand, so the reaction to a hit is tested even for bullets that are nowhere
        // near the monster.
        bullet.OnTriggerMonster.Raise(bullet);
        EXPECT_EQ(destroyed, c.endsAtFirstHit ? 1 : 0);
        // For a bullet that the hit already ended this is a second ending, hence the check for at
        // least one destruction and not exactly one.
        bullet.InvokeFinishDuration();
        EXPECT_GE(destroyed, 1); // every pattern ends destroyed (follow-ups need their run hero)
        // Records any bullet the hit or the expiry may have made, so that it is not counted as the
        // next row's bullet.
        NewBullets();
    }
}

} // namespace
} // namespace battle_test
