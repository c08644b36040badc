#include "battle/hero/HeroSkillHandler.h"

#include "battle/bullet/HeroBullet.h"
#include "battle/hero/HeroFixture.h"
#include "core/data/ConfigSO.h"
#include "core/data/DataTables.h"
#include "core/timers/Timer.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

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
    void SetRow(CombatHeroClass heroClass, int spawnTimes, float damageMultiple, float bulletDuration) {
        auto* table = const_cast<SkillDataSO*>(design->configSO.GetSkillDataSO(heroClass));
        for (SkillData& row : table->Datas) {
            row.SpawnTimes = spawnTimes;
            row.DamageMultiple = damageMultiple;
            row.BulletDuration = bulletDuration;
        }
    }
    CombatHero& Caster(CombatHeroClass heroClass) {
        CombatHero& hero = Spawn(HeroOfClass(heroClass), {0, -101, -3});
        energy->AddCurrentEnergy(10);
        return hero;
    }
    void Cast(CombatHero& hero) { hero.HeroSkillHandler->SkillAttack(); }
    // The frames (from the cast) at which a bullet of the effect was made.
    std::vector<int> FramesOf(int effect, int frames) {
        NewBullets();
        std::vector<int> at;
        for (int frame = 1; frame <= frames; ++frame)
            for (engine::GameObject* bullet : FrameBullets())
                if (EffectOf(*bullet).first == effect)
                    at.push_back(frame);
        return at;
    }
};

TEST_F(HeroSkillTest, ZhanShiFiresItsTicksFromTheFirstPlayingFrameEveryHalfSecond) {
    SetRow(CombatHeroClass::ZhanShi, 4, 0, 0);
    CombatHero& hero = Caster(CombatHeroClass::ZhanShi);
    Cast(hero);
    EXPECT_EQ(FramesOf(80, 200), (std::vector<int>{1, 31, 61, 91}));
    EXPECT_EQ(hero.HeroSkillHandler->Ticks(), nullptr); // the finaliser dropped its own timer
}

TEST_F(HeroSkillTest, EachB1HitHealsItsHeroAFifthOfTheDamageRoundedDown) {
    CombatHero& hero = Caster(CombatHeroClass::ZhanShi);
    hero.CombatUnit->Health.TakeDamageBySelf(50);
    const int hp = hero.CombatUnit->Health.HP();
    NewBullets();
    hero.HeroBulletSpawner->SpawnBulletB1(hero);
    const std::vector<engine::GameObject*> made = NewBullets();
    ASSERT_EQ(made.size(), 1u);
    HeroBullet& bullet = *made[0]->GetComponent<HeroBullet>();
    bullet.OnMakeDamage.Raise(14);
    EXPECT_EQ(hero.CombatUnit->Health.HP(), hp + 2);
    hero.Owner().Destroy(); // once its hero is gone, life-steal heals no one
    bullet.OnMakeDamage.Raise(14);
    EXPECT_EQ(hero.CombatUnit->Health.HP(), hp + 2);
}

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

TEST_F(HeroSkillTest, ANewCastDropsRunningTicksWithoutTheirFinaliser) {
    SetRow(CombatHeroClass::TongShuai, 5, 1, 2);
    CombatHero& hero = Caster(CombatHeroClass::TongShuai);
    Cast(hero);
    RunFrames(100); // group 1 at 1.5 s
    EXPECT_EQ(hero.HeroSkillHandler->TongShuaiSkillTimes, 2);
    Cast(hero);
    EXPECT_EQ(hero.HeroSkillHandler->TongShuaiSkillTimes, 2); // goes on from where it was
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
        std::vector<float> wave;
        for (engine::GameObject* bullet : FrameBullets())
            wave.push_back(EffectOf(*bullet).second);
        if (!wave.empty())
            waves.push_back(wave);
    }
    const std::vector<std::vector<float>> expected = {{90},     {90},     {90},
                                                      {180, 0}, {180, 0}, {90, -90, 180, 0}};
    EXPECT_EQ(waves, expected);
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
    const Case cases[] = {
        {CombatHeroClass::DaDun, 0, 120.9f, 1000, 500, 620},
        {CombatHeroClass::DaDun, 0, -20, 1000, 500, 700},
        {CombatHeroClass::SiShi, 10, 1, 95, 95, 86},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.heroClass));
        SetRow(c.heroClass, c.spawnTimes, c.damageMultiple, 1);
        const int id = HeroOfClass(c.heroClass);
        Row(id).InitHealthMax = c.maxHp;
        if (StageHero* old = Run().StageHeroManager.GetStageHero(id))
            Run().StageHeroManager.RemoveStageHeroList(*old);
        CombatHero& hero = Caster(c.heroClass);
        hero.CombatUnit->Health.TakeDamageBySelf(c.maxHp - c.startHp);
        Cast(hero);
        EXPECT_EQ(hero.CombatUnit->Health.HP(), c.hpAfter);
        hero.Owner().Destroy();
        RunFrames(1);
    }
}

TEST_F(HeroSkillTest, MouShiMakesItsAreaAtTheMarkerScaledAndStunning) {
    SetRow(CombatHeroClass::MouShi, 0, 1.5f, 2);
    CombatHero& hero = Caster(CombatHeroClass::MouShi);
    Played();
    Cast(hero);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Move12", "Move33"}));
    HeroBullet* area = nullptr;
    for (engine::GameObject* child : parents->HeroBulletTransPar->Children())
        if (EffectOf(*child).first == 254)
            area = child->GetComponent<HeroBullet>();
    ASSERT_NE(area, nullptr);
    EXPECT_FLOAT_EQ(area->Owner().GetTransform().LocalScale().x, 3);
    EXPECT_FLOAT_EQ(area->DizTime(), 2);
    EXPECT_FLOAT_EQ(area->Owner().GetTransform().Position().y, -101);
}

TEST_F(HeroSkillTest, ShangGuAndMeiRenGiveCoinsAndEnergy) {
    SetRow(CombatHeroClass::ShangGu, 3, 0, 0);
    SetRow(CombatHeroClass::MeiRen, 2, 0, 0);
    const int coins = Run().StageCoinManager.CoinCount;
    Cast(Caster(CombatHeroClass::ShangGu));
    EXPECT_EQ(Run().StageCoinManager.CoinCount, coins + 3);
    energy->ConsumeEnergy(energy->CurrentEnergy);
    Cast(Spawn(HeroOfClass(CombatHeroClass::MeiRen), {1, -101, -3}));
    EXPECT_EQ(energy->CurrentEnergy, 2);
}

TEST_F(HeroSkillTest, AStarWithoutASkillRowCastsNothingAndSaysWhy) {
    auto* table = const_cast<SkillDataSO*>(design->configSO.GetSkillDataSO(CombatHeroClass::NuShou));
    table->Datas.clear();
    CombatHero& hero = Caster(CombatHeroClass::NuShou);
    auto log = engine::LogCapture::Start();
    Cast(hero);
    log->Stop();
    EXPECT_TRUE(parents->HeroBulletTransPar->Children().empty());
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "no skill row for class 8 at star"), 1);
}

} // namespace
} // namespace battle_test
