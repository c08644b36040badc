/*
 * Checks what the skill of each hero class does once cast: the bullets it makes and in which
 * frames, the sounds, and the healing, coins or energy it gives. A test usually writes known
 * numbers into the class's skill rows, spawns a caster, calls its skill handler directly and steps
 * frames while collecting new bullets. Bullets are told apart by effect number, the first value of
 * EffectOf. Skill rows have to be set before the cast, and old bullets marked as seen before
 * counting starts.
 */
#include "battle/hero/HeroSkillHandler.h"

#include "battle/bullet/HeroBullet.h"
#include "battle/hero/HeroFixture.h"
#include "core/data/ConfigSO.h"
#include "core/data/DataTables.h"
#include "core/timers/Timer.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace battle_test {
namespace {

// Every star of the class's table gets the row; the hero casts with full energy.
class HeroSkillTest : public HeroFixture {
protected:
    std::vector<std::string> Effects() {
        std::vector<std::string> effects;
        for (engine::GameObject* bullet : parents->HeroBulletTransPar->Children())
            if (!bullet->IsDestroyed())
                effects.push_back(std::to_string(EffectOf(*bullet).first));
        return effects;
    }
    // GetSkillDataSO hands out a const table, so the cast is needed to write to it. The table
    // belongs to this test's design data, so other tests keep the shipped numbers.
    void SetRow(CombatHeroClass heroClass, int spawnTimes, float damageMultiple, float bulletDuration) {
        auto* table = const_cast<SkillDataSO*>(design->configSO.GetSkillDataSO(heroClass));
        for (SkillData& row : table->Datas) {
            row.SpawnTimes = spawnTimes;
            row.DamageMultiple = damageMultiple;
            row.BulletDuration = bulletDuration;
        }
    }
    // The hero stands at (0, -101), the same x and y as the skill target marker has after SetUp.
    // The energy added here matters to tests that measure energy.
    CombatHero& Caster(CombatHeroClass heroClass) {
        CombatHero& hero = Spawn(HeroOfClass(heroClass), {0, -101, -3});
        energy->AddCurrentEnergy(10);
        return hero;
    }
    // Goes straight to the handler, with no button press and no frame run, so what the cast makes
    // at once can be checked before the first tick.
    void Cast(CombatHero& hero) { hero.HeroSkillHandler->SkillAttack(); }
    // The frames (from the cast) at which a bullet of the effect was made.
    std::vector<int> FramesOf(int effect, int frames) {
        // Bullets made by the cast itself are marked as seen here, so only those made from frame 1
        // on are counted.
        NewBullets();
        std::vector<int> at;
        for (int frame = 1; frame <= frames; ++frame)
            for (engine::GameObject* bullet : FrameBullets())
                if (EffectOf(*bullet).first == effect)
                    at.push_back(frame);
        return at;
    }
};

// At 60 frames a second, half a second is 30 frames, so four ticks fall on 1, 31, 61 and 91. The
// remaining frames up to 200 show that no fifth tick follows.
TEST_F(HeroSkillTest, ZhanShiFiresItsTicksFromTheFirstPlayingFrameEveryHalfSecond) {
    SetRow(CombatHeroClass::ZhanShi, 4, 0, 0);
    CombatHero& hero = Caster(CombatHeroClass::ZhanShi);
    Cast(hero);
    EXPECT_EQ(FramesOf(80, 200), (std::vector<int>{1, 31, 61, 91}));
    EXPECT_EQ(hero.HeroSkillHandler->Ticks(), nullptr); // the finaliser dropped its own timer
}

TEST_F(HeroSkillTest, EachB1HitHealsItsHeroAFifthOfTheDamageRoundedDown) {
    CombatHero& hero = Caster(CombatHeroClass::ZhanShi);
    // Makes room below the maximum, as a heal on a whole hero would not show.
    hero.CombatUnit->Health.TakeDamageBySelf(50);
    const int hp = hero.CombatUnit->Health.HP();
    NewBullets();
    hero.HeroBulletSpawner->SpawnBulletB1(hero);
    const std::vector<engine::GameObject*> made = NewBullets();
    ASSERT_EQ(made.size(), 1u);
    HeroBullet& bullet = *made[0]->GetComponent<HeroBullet>();
    // A fifth of 14 is 2.8, which is rounded down to 2.
    bullet.OnMakeDamage.Raise(14);
    EXPECT_EQ(hero.CombatUnit->Health.HP(), hp + 2);
    hero.Owner().Destroy(); // once its hero is gone, life-steal heals no one
    bullet.OnMakeDamage.Raise(14);
    EXPECT_EQ(hero.CombatUnit->Health.HP(), hp + 2);
}

// Three ticks strike groups one, two and three, each with two bullets, so entries 0, 2 and 4 are
// the first of each pair. The counter is back at 1 once the last tick has run its finaliser.
TEST_F(HeroSkillTest, TongShuaiStrikesGroupOneTwoThreeAndTheNextCastStartsAtOne) {
    SetRow(CombatHeroClass::TongShuai, 3, 1, 2);
    CombatHero& hero = Caster(CombatHeroClass::TongShuai);
    Cast(hero);
    NewBullets();
    std::vector<float> ys;
    for (int frame = 0; frame < 240; ++frame)
        for (engine::GameObject* bullet : FrameBullets())
            if (EffectOf(*bullet).first == 40)
                ys.push_back(bullet->GetTransform().Position().y);
    ASSERT_EQ(ys.size(), 6u); // two points a group
    EXPECT_FLOAT_EQ(ys[0], -97.5f);
    EXPECT_FLOAT_EQ(ys[2], -98.4f);
    EXPECT_FLOAT_EQ(ys[4], -99.3f);
    EXPECT_EQ(hero.HeroSkillHandler->TongShuaiSkillTimes, 1);
}

// Here the cast is cut short by another. The counter would return to 1 if the dropped ticks still
// ran their finaliser, so a value that stays at 2 shows that they did not.
TEST_F(HeroSkillTest, ANewCastDropsRunningTicksWithoutTheirFinaliser) {
    SetRow(CombatHeroClass::TongShuai, 5, 1, 2);
    CombatHero& hero = Caster(CombatHeroClass::TongShuai);
    Cast(hero);
    // 100 frames are about 1.67 s, enough for the first tick but not for the second, so the
    // counter goes from 1 to 2.
    RunFrames(100); // group 1 at 1.5 s
    EXPECT_EQ(hero.HeroSkillHandler->TongShuaiSkillTimes, 2);
    Cast(hero);
    EXPECT_EQ(hero.HeroSkillHandler->TongShuaiSkillTimes, 2); // goes on from where it was
    // The new ticks wait for their full delay again, so one more strike falls within these frames
    // and the counter reaches 3.
    RunFrames(100);
    EXPECT_EQ(hero.HeroSkillHandler->TongShuaiSkillTimes, 3);
}

TEST_F(HeroSkillTest, DaDaoWavesGrowAndTheNextCastStartsAgain) {
    SetRow(CombatHeroClass::DaDao, 7, 0, 0);
    CombatHero& hero = Caster(CombatHeroClass::DaDao);
    Cast(hero);
    NewBullets();
    std::vector<std::vector<float>> waves; // the facings of the bullets of each tick
    for (int frame = 0; frame < 260; ++frame) {
        // Bullets made in the same frame form one wave, and frames without bullets are left out.
        // The result shows the order of the waves and not their timing.
        std::vector<float> wave;
        for (engine::GameObject* bullet : FrameBullets())
            wave.push_back(EffectOf(*bullet).second);
        if (!wave.empty())
            waves.push_back(wave);
    }
    // Three single bullets, then two opposite pairs, then one wave in all four directions. The
    // order inside a wave is compared too.
    const std::vector<std::vector<float>> expected = {{90},     {90},     {90},
                                                      {180, 0}, {180, 0}, {90, -90, 180, 0}};
    EXPECT_EQ(waves, expected);
    // Back at 0 after the last tick, so the next cast begins with the single bullets again.
    EXPECT_EQ(hero.HeroSkillHandler->dadaoTimes, 0);
}

TEST_F(HeroSkillTest, HealsAndCostsTruncate) {
    struct Case {
        CombatHeroClass heroClass;
        int spawnTimes;
        float damageMultiple;
        int maxHp;
        int startHp;
        int hpAfter;
    };
    // A positive multiple heals that many points: 120.9 is cut to 120, so 500 becomes 620. A
    // negative one heals by percent of the maximum: 20 percent of 1000 is 200, so 500 becomes 700.
    // SiShi pays 10 percent of 95, and 9.5 is cut to 9, which leaves 86.
    const Case cases[] = {
        {CombatHeroClass::DaDun, 0, 120.9f, 1000, 500, 620},
        {CombatHeroClass::DaDun, 0, -20, 1000, 500, 700},
        {CombatHeroClass::SiShi, 10, 1, 95, 95, 86},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.heroClass));
        SetRow(c.heroClass, c.spawnTimes, c.damageMultiple, 1);
        const int id = HeroOfClass(c.heroClass);
        // The maximum has to be in the row before Caster makes the roster hero.
        Row(id).InitHealthMax = c.maxHp;
        // DaDun appears twice, and Spawn would otherwise reuse the roster hero made for the
        // earlier case.
        if (StageHero* old = Run().StageHeroManager.GetStageHero(id))
            Run().StageHeroManager.RemoveStageHeroList(*old);
        CombatHero& hero = Caster(c.heroClass);
        hero.CombatUnit->Health.TakeDamageBySelf(c.maxHp - c.startHp);
        Cast(hero);
        EXPECT_EQ(hero.CombatUnit->Health.HP(), c.hpAfter);
        hero.Owner().Destroy();
        // One frame lets the destroyed hero leave the scene before the next case.
        RunFrames(1);
    }
}

TEST_F(HeroSkillTest, MouShiMakesItsAreaAtTheMarkerScaledAndStunning) {
    SetRow(CombatHeroClass::MouShi, 0, 1.5f, 2);
    CombatHero& hero = Caster(CombatHeroClass::MouShi);
    // The result is dropped on purpose: it empties the list of sounds played so far, so the next
    // call gives those of the cast alone.
    Played();
    Cast(hero);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Move12", "Move33"}));
    HeroBullet* area = nullptr;
    for (engine::GameObject* child : parents->HeroBulletTransPar->Children())
        if (EffectOf(*child).first == 254)
            area = child->GetComponent<HeroBullet>();
    ASSERT_NE(area, nullptr);
    // The area is twice the row's multiple, 2 x 1.5 = 3, while the stun time below is the row's
    // bullet duration, 2, unchanged.
    EXPECT_FLOAT_EQ(area->Owner().GetTransform().LocalScale().x, 3);
    EXPECT_FLOAT_EQ(area->DizTime(), 2);
    EXPECT_FLOAT_EQ(area->Owner().GetTransform().Position().y, -101);
}

// For both classes SpawnTimes is the amount given: 3 coins from ShangGu and 2 energy from MeiRen,
// at the cast itself and without a frame.
TEST_F(HeroSkillTest, ShangGuAndMeiRenGiveCoinsAndEnergy) {
    SetRow(CombatHeroClass::ShangGu, 3, 0, 0);
    SetRow(CombatHeroClass::MeiRen, 2, 0, 0);
    const int coins = Run().StageCoinManager.CoinCount;
    Cast(Caster(CombatHeroClass::ShangGu));
    EXPECT_EQ(Run().StageCoinManager.CoinCount, coins + 3);
    // Caster has filled the bar, so it is emptied first, or the gain could not be seen.
    energy->ConsumeEnergy(energy->CurrentEnergy);
    // Uses Spawn and not Caster, because Caster would add energy again.
    Cast(Spawn(HeroOfClass(CombatHeroClass::MeiRen), {1, -101, -3}));
    EXPECT_EQ(energy->CurrentEnergy, 2);
}

// The classes' timelines on the Playing clock: the bullets made at the cast (frame 0) and at each tick, with
// the sounds of the cast. Rows: SpawnTimes, DamageMultiple, BulletDuration. A tick's frame is the frame of
// its time after the first Playing frame (delay, then interval); the clock's single-precision countdown may
// make each tick up to one frame later than the one before, never earlier.
TEST_F(HeroSkillTest, EachClassCastsAndTicksOnItsClock) {
    struct Case {
        CombatHeroClass heroClass;
        int spawnTimes;
        float damageMultiple;
        float bulletDuration;
        std::vector<std::pair<int, int>> bullets; // (frame, effect)
        std::vector<std::string> castSounds;
    };
    // Frame 1 is time zero of the ticks, so a delay of 1.5 s gives frame 91 and an interval of 1 s
    // then gives 151, as for JunShi. FaShi's 181 is 3 s. An empty list of sounds means that the
    // cast has to be silent.
    const Case cases[] = {
        {CombatHeroClass::SheShou, 3, 2, 0, {{1, 28}, {61, 28}, {121, 28}}, {}},
        {CombatHeroClass::FaShi, 5, 2, 1, {{0, 2}, {181, 195}}, {"Move41"}}, // its DB3 blast at its end
        {CombatHeroClass::JunShi, 2, 2, 1, {{0, 604}, {91, 66}, {151, 66}}, {"Move16", "Move33"}},
        {CombatHeroClass::NuShou, 5, 2, 0, {{0, 28}}, {"Move1"}},
        {CombatHeroClass::DuDu, 2, 0, 0, {{0, 603}, {91, 882}, {151, 882}}, {"Move14"}},
        {CombatHeroClass::GongJiang, 0, 1.5f, 0, {{0, 601}}, {"Move4"}},
        {CombatHeroClass::ShenYi, 0, 1.5f, 0, {{0, 601}}, {"Move14", "Move43"}},
        {CombatHeroClass::FeiJiang, 0, 2, 0, {{0, 141}}, {"Move10", "Set"}}, // the jump into the cell
        // No target in range and no monster on the field: the ticks make nothing but still end.
        {CombatHeroClass::ChangQiang, 3, 0, 0, {}, {}},
        {CombatHeroClass::TianShi, 4, 2, 0, {{0, 611}}, {"Move12", "Move33"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.heroClass));
        SetRow(c.heroClass, c.spawnTimes, c.damageMultiple, c.bulletDuration);
        CombatHero& hero = Caster(c.heroClass);
        // Bullets and sounds left from the case before, or from spawning the hero, are dropped so
        // that they do not count for this cast.
        NewBullets();
        Played();
        Cast(hero);
        std::vector<std::pair<int, int>> made;
        // What the cast makes at once is recorded as frame 0, before any frame has run.
        for (engine::GameObject* bullet : NewBullets())
            made.emplace_back(0, EffectOf(*bullet).first);
        EXPECT_EQ(Played(), c.castSounds);
        for (int frame = 1; frame <= 240; ++frame)
            for (engine::GameObject* bullet : FrameBullets())
                made.emplace_back(frame, EffectOf(*bullet).first);
        // Stops here on a different count, because the loop below uses the same index in both
        // lists.
        ASSERT_EQ(made.size(), c.bullets.size());
        int ticks = 0;
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].second, c.bullets[i].second) << i;
            // Counts the timed bullets so far, which is the lateness allowed. JunShi's bullet at
            // the cast must be at frame 0 exactly, its first tick may come at 91 or 92 and its
            // second from 151 to 153.
            ticks += c.bullets[i].first > 0 ? 1 : 0;
            EXPECT_GE(made[i].first, c.bullets[i].first) << i;
            EXPECT_LE(made[i].first, c.bullets[i].first + ticks) << i;
        }
        EXPECT_EQ(hero.HeroSkillHandler->Ticks(), nullptr) << "the last tick ran the finaliser";
        hero.Owner().Destroy();
        RunFrames(1);
    }
}

// Each row has a multiple of 2, but not each class puts it on this bullet: FaShi's carries no
// damage and DuDu's carries the plain final damage.
TEST_F(HeroSkillTest, SkillBulletsCarryTheRowsMultiplierAndAimAtTheMarker) {
    struct Case {
        CombatHeroClass heroClass;
        int effect;
        float multiplier; // of the hero's final damage
    };
    const Case cases[] = {
        {CombatHeroClass::SheShou, 28, 2},   {CombatHeroClass::NuShou, 28, 2}, {CombatHeroClass::FaShi, 2, 0},
        {CombatHeroClass::FeiJiang, 141, 2}, {CombatHeroClass::DuDu, 603, 1},
    };
    Game::SkillTarget().GetTransform().SetPosition({1, -99, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.heroClass));
        SetRow(c.heroClass, 1, 2, 1);
        CombatHero& hero = Caster(c.heroClass);
        NewBullets();
        Cast(hero);
        // Some classes make the bullet at the cast and SheShou only on the first Playing frame.
        // One frame, with NewBullets called after it, covers both.
        RunFrames(1);
        HeroBullet* bullet = nullptr;
        for (engine::GameObject* made : NewBullets())
            if (EffectOf(*made).first == c.effect)
                bullet = made->GetComponent<HeroBullet>();
        ASSERT_NE(bullet, nullptr);
        const int finalDamage = hero.CombatUnit->Damage.FinalDamage();
        // The expected damage is rounded to the nearest whole number, unlike the heals, which are
        // cut.
        EXPECT_EQ(bullet->BulletDamage(), static_cast<int>(std::lround(finalDamage * c.multiplier)));
        hero.Owner().Destroy();
        RunFrames(1);
    }
}

// The marker moves from (-1, -99) to (2, -104) after the cast. Strikes around the new point would
// have a y of -102.5 or less, well outside the range allowed below.
TEST_F(HeroSkillTest, JunShiStrikesAroundThePointTakenAtTheCast) {
    SetRow(CombatHeroClass::JunShi, 3, 1, 2);
    CombatHero& hero = Caster(CombatHeroClass::JunShi);
    Game::SkillTarget().GetTransform().SetPosition({-1, -99, 0});
    Cast(hero);
    Game::SkillTarget().GetTransform().SetPosition({2, -104, 0}); // moved after the cast: the strikes stay
    NewBullets();
    std::vector<engine::Vec3> strikes;
    for (int frame = 0; frame < 240; ++frame)
        for (engine::GameObject* bullet : FrameBullets())
            if (EffectOf(*bullet).first == 66) {
                strikes.push_back(bullet->GetTransform().Position());
                const float scale = bullet->GetTransform().LocalScale().x;
                // The size of a strike varies, so one of three scales is accepted, with a small
                // tolerance because the values are floats.
                EXPECT_TRUE(std::fabs(scale - 1.0f) < 1e-4f || std::fabs(scale - 1.2f) < 1e-4f ||
                            std::fabs(scale - 1.4f) < 1e-4f)
                    << scale;
            }
    ASSERT_EQ(strikes.size(), 3u);
    for (const engine::Vec3& at : strikes) {
        // Adding 1 and 99 gives the distance from the point (-1, -99), at most 1.5 on each axis.
        EXPECT_LE(std::fabs(at.x + 1), 1.5f);
        EXPECT_LE(std::fabs(at.y + 99), 1.5f);
    }
}

TEST_F(HeroSkillTest, TianShiStrikesRandomMonstersOfTheFieldAndStunsThem) {
    // Five strikes for two monsters, so at least one is struck more than once. The bullet duration
    // of 0 shows that the 3 s stun checked below does not come from the row.
    SetRow(CombatHeroClass::TianShi, 5, 1, 0);
    const std::vector<engine::Vec3> monsters = {{-1.5f, -98, 0}, {1.5f, -97, 0}};
    for (const engine::Vec3& at : monsters)
        MakeMonster(at);
    CombatHero& hero = Caster(CombatHeroClass::TianShi);
    Cast(hero);
    NewBullets();
    std::vector<int> frames;
    for (int frame = 1; frame <= 240; ++frame)
        for (engine::GameObject* bullet : FrameBullets())
            if (EffectOf(*bullet).first == 200) {
                frames.push_back(frame);
                const engine::Vec3 at = bullet->GetTransform().Position();
                // The choice is random, so either monster's position will do, but a point between
                // them or beside them fails.
                EXPECT_TRUE(
                    (std::fabs(at.x - monsters[0].x) < 1e-4f && std::fabs(at.y - monsters[0].y) < 1e-4f) ||
                    (std::fabs(at.x - monsters[1].x) < 1e-4f && std::fabs(at.y - monsters[1].y) < 1e-4f));
                EXPECT_FLOAT_EQ(bullet->GetComponent<HeroBullet>()->DizTime(), 3);
            }
    // 1.5 s after the cast, then every 0.3 s.
    EXPECT_EQ(frames, (std::vector<int>{91, 109, 127, 145, 163}));
}

// The timeline test has the same class without a monster, where its ticks make nothing. Here a
// monster 0.1 away gives each of the three ticks a target.
TEST_F(HeroSkillTest, ChangQiangThrustsAtItsTargetEveryHalfSecond) {
    SetRow(CombatHeroClass::ChangQiang, 3, 0, 0);
    CombatHero& hero = Caster(CombatHeroClass::ChangQiang);
    MakeMonster({0.1f, -101, 0});
    RunFrames(2); // the radar sees it
    Cast(hero);
    EXPECT_EQ(FramesOf(54, 70), (std::vector<int>{1, 31, 61})); // its own attack clock fires later
}

TEST_F(HeroSkillTest, HealersHealTheWallOrTheWeakestHeroByTheirDamage) {
    SetRow(CombatHeroClass::GongJiang, 0, 1.5f, 0);
    SetRow(CombatHeroClass::ShenYi, 0, 1.5f, 0);
    SetRow(CombatHeroClass::FeiJiang, 0, 1, 0);

    // GongJiang: a damaged wall gets trunc(1.5 x final damage), capped at its maximum.
    CombatHero& builder = Caster(CombatHeroClass::GongJiang);
    // Computed in single precision and cut to a whole number, so that the expected value matches
    // the heal to the point.
    const int heal = static_cast<int>(1.5f * static_cast<float>(builder.CombatUnit->Damage.FinalDamage()));
    wall->TakeDamage(DamageType::Physical, 500);
    const int hurt = wall->CombatUnit->Health.HP();
    // Makes sure that the heal is not capped, or the exact sum below would not hold.
    ASSERT_LT(hurt + heal, 1000);
    Cast(builder);
    EXPECT_EQ(wall->CombatUnit->Health.HP(), hurt + heal);
    // Brings the wall back to its maximum, so the second cast finds nothing to repair.
    wall->RestoreHP(-100);
    Cast(builder); // a whole wall and no machine: nothing healed, the cast goes on
    EXPECT_EQ(wall->CombatUnit->Health.HP(), wall->CombatUnit->Health.FinalHPMax());

    // ShenYi: the field hero with the lowest share of its hit points.
    CombatHero& healer = Caster(CombatHeroClass::ShenYi);
    CombatHero& weak = Spawn(HeroOfClass(CombatHeroClass::ZhanShi), {1, -101, -3});
    // The healer is listed along with the others, so the choice is among a whole hero, one that
    // has lost a single point and one at about half.
    for (CombatHero* hero : {&builder, &healer, &weak})
        Run().CombatHeroManager.AddCombatHeroList(*hero);
    weak.CombatUnit->Health.TakeDamageBySelf(weak.CombatUnit->Health.FinalHPMax() / 2);
    // Builder is hurt too, but only slightly. Its hit points must not change, which shows that the
    // heal goes to the lowest share and not to the first hurt hero in the list.
    builder.CombatUnit->Health.TakeDamageBySelf(1);
    const int weakHp = weak.CombatUnit->Health.HP();
    const int shenYiHeal =
        static_cast<int>(1.5f * static_cast<float>(healer.CombatUnit->Damage.FinalDamage()));
    const int builderHp = builder.CombatUnit->Health.HP();
    Cast(healer);
    EXPECT_EQ(weak.CombatUnit->Health.HP(),
              std::min(weakHp + shenYiHeal, weak.CombatUnit->Health.FinalHPMax()));
    EXPECT_EQ(builder.CombatUnit->Health.HP(), builderHp);

    // FeiJiang heals itself by half its final damage, rounded down.
    CombatHero& jumper = Caster(CombatHeroClass::FeiJiang);
    jumper.CombatUnit->Health.TakeDamageBySelf(jumper.CombatUnit->Health.FinalHPMax() / 2);
    const int jumperHp = jumper.CombatUnit->Health.HP();
    Cast(jumper);
    // Integer division rounds down, so a final damage of 15 would heal 7.
    EXPECT_EQ(jumper.CombatUnit->Health.HP(), jumperHp + jumper.CombatUnit->Damage.FinalDamage() / 2);
}

// With the wall whole, GongJiang heals the listed machine (player machines, then the map's) with the lowest
// share of its hit points, up to its maximum. Machines 1 and 2 of the shipped table have 300 and 600 points.
TEST_F(HeroSkillTest, GongJiangHealsTheMachineWithTheLowestShareOfItsHitPointsWhenTheWallIsWhole) {
    SetRow(CombatHeroClass::GongJiang, 0, 1.5f, 0);
    CombatHero& builder = Caster(CombatHeroClass::GongJiang);
    const int heal = static_cast<int>(1.5f * static_cast<float>(builder.CombatUnit->Damage.FinalDamage()));
    // The heal has to be above 1 so that 299 + heal would pass 300 and the cap is really tested.
    // It has to be below 100 so that a machine at 200 of 300 gets the whole heal.
    ASSERT_GT(heal, 1);
    ASSERT_LT(heal, 100);

    struct Machine {
        int id;
        int hp; // before the cast
        bool map = false;
        bool destroyed = false; // destroyed just before the cast, still listed
    };
    struct Case {
        const char* what;
        std::vector<Machine> machines;
        int healed; // index into machines, -1: none
        int wallHurt = 0;
    };
    // Shares decide: 300 of 600 is 0.5 and 250 of 300 is 0.83, so the machine with more points
    // left is healed. 300 of 600 and 150 of 300 are equal, and then the order of the lists
    // decides. The last case gives no healed machine, because the wall comes first.
    const Case cases[] = {
        {"the share, not the points: 300 of 600 before 250 of 300", {{1, 250}, {2, 300}}, 1},
        {"the earlier of equal shares", {{2, 300}, {1, 150}}, 0},
        {"a map machine weaker than the player's", {{1, 200}, {2, 200, true}}, 1},
        {"equal shares: the player's before a map machine made earlier", {{2, 300, true}, {1, 150}}, 1},
        {"capped at the maximum", {{1, 299}}, 0},
        {"the weakest destroyed meanwhile is skipped", {{1, 200}, {2, 100, false, true}}, 0},
        {"the only machine destroyed meanwhile: nothing healed", {{1, 100, false, true}}, -1},
        {"a damaged wall is healed instead", {{1, 100}}, -1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CombatMachine*> made;
        for (std::size_t i = 0; i < c.machines.size(); ++i) {
            const Machine& m = c.machines[i];
            // Machines stand side by side, one cell of 0.35 apart, starting at the middle of the
            // first column, so no two share a cell.
            CombatMachine& machine =
                SpawnMachine(m.id, {-1.925f + 0.35f * static_cast<float>(i), -104.925f, 0}, m.map);
            Health& health = machine.CombatUnit->Health;
            // Brings the machine to the hit points of the case, which is checked before going on
            // because a share rests on it.
            health.TakeDamageBySelf(health.FinalHPMax() - m.hp);
            ASSERT_EQ(health.HP(), m.hp);
            made.push_back(&machine);
        }
        // Destroyed only after all machines are made and hurt, so the indices still match the case
        // and the dead entry is in the list when the cast looks through it.
        for (std::size_t i = 0; i < made.size(); ++i)
            if (c.machines[i].destroyed)
                made[i]->Owner().Destroy();
        if (c.wallHurt > 0)
            wall->TakeDamage(DamageType::Physical, c.wallHurt);
        // Read after the damage and before the cast, so the difference is the heal alone.
        const int wallHp = wall->CombatUnit->Health.HP();

        Cast(builder);

        // Checks each remaining machine and not just the healed one, so a heal that went to a
        // second machine would fail too.
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (c.machines[i].destroyed)
                continue;
            const Health& health = made[i]->CombatUnit->Health;
            const int expected = static_cast<int>(i) == c.healed
                                     ? std::min(c.machines[i].hp + heal, health.FinalHPMax())
                                     : c.machines[i].hp;
            EXPECT_EQ(health.HP(), expected) << "machine " << i;
        }
        EXPECT_EQ(wall->CombatUnit->Health.HP(),
                  c.wallHurt > 0 ? std::min(wallHp + heal, wall->CombatUnit->Health.FinalHPMax()) : wallHp);

        // Keeps the machines of this case out of the next choice. The wall is made whole below for
        // the same reason, as a hurt wall would take the next heal.
        Run().CombatMachineManager.ClearCombatMachineList();
        wall->RestoreHP(-100);
        RunFrames(1, GameModes::Prepare); // the destroyed machines go
    }
}

TEST_F(HeroSkillTest, AStarWithoutASkillRowCastsNothingAndSaysWhy) {
    auto* table = const_cast<SkillDataSO*>(design->configSO.GetSkillDataSO(CombatHeroClass::NuShou));
    // With no rows left, the lookup fails whatever star the hero has.
    table->Datas.clear();
    CombatHero& hero = Caster(CombatHeroClass::NuShou);
    // Started after the hero is made, so only messages from the cast are counted.
    auto log = engine::LogCapture::Start();
    Cast(hero);
    log->Stop();
    // No bullet was made earlier in this test, so the parent has to be completely empty.
    EXPECT_TRUE(parents->HeroBulletTransPar->Children().empty());
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "no skill row for class 8 at star"), 1);
}

} // namespace
} // namespace battle_test
