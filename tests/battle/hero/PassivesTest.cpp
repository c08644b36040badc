/*
 * Advances a spawned hero's battle frame by frame and counts the bullets its held pieces fire on
 * their own clocks. A test holds pieces by id, runs frames at 60 a second and looks for effect
 * numbers among the children of the shared bullet parent. Several frame counts stop just short of
 * an interval and then pass it.
 */
#include "battle/hero/HeroBulletSpawner.h"

#include "battle/hero/HeroFixture.h"
#include "engine/util/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace battle_test {
namespace {

class PassivesTest : public HeroFixture {
protected:
    CombatHero* hero = nullptr;
    StageHero* stageHero = nullptr;

    void SetUp() override {
        HeroFixture::SetUp();
        hero = &Spawn(HeroOfClass(CombatHeroClass::ShangGu), {0, -101, -3});
        stageHero = hero->GetStageHero();
        stageHero->EqManager.List.clear();
    }
    int Made(int effect) {
        int n = 0;
        for (engine::GameObject* child : parents->HeroBulletTransPar->Children())
            if (EffectOf(*child).first == effect)
                ++n;
        return n;
    }
    void Hold(std::initializer_list<int> ids) {
        stageHero->EqManager.List.clear();
        for (int id : ids)
            stageHero->EqManager.List.push_back(Equipment::FromId(id));
    }
};

TEST_F(PassivesTest, APieceTakenInPreparationFiresAfterAFullIntervalOfBattle) {
    Hold({509});
    RunFrames(600, GameModes::Prepare);
    // 1795 frames are about 29.9 s, just under the interval; had the 10 s of preparation counted,
    // the piece would already have fired.
    RunFrames(1795);
    EXPECT_EQ(Made(12), 0);
    RunFrames(10); // 30 s of Playing
    EXPECT_EQ(Made(12), 1);
}

TEST_F(PassivesTest, AClockKeepsItsTimeWhileThePieceIsNotHeld) {
    Hold({403}); // every 3 s
    RunFrames(120);
    Hold({});
    RunFrames(300);
    Hold({403});
    // The clock stood at 120 frames when the piece was put away, so 55 more make 175, short of the
    // 180 that 3 s need; ten more pass it.
    RunFrames(55);
    EXPECT_EQ(Made(96), 0);
    RunFrames(10);
    EXPECT_EQ(Made(96), 1);
}

TEST_F(PassivesTest, TwoPiecesOfOneIdFireOnceAndNearHeroPointsStayWithinHalfAUnit) {
    Hold({402, 402}); // every second
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    // Each draw becomes an offset in two-hundredths: -100 gives -0.5 in x and 99 gives 0.495 in y.
    scripted->Push(-100).Push(99);
    hero->HeroBulletSpawner->SetRandom(std::move(scripted));
    RunFrames(61);
    ASSERT_EQ(Made(37), 1);
    engine::GameObject* bullet = parents->HeroBulletTransPar->Children().back();
    EXPECT_FLOAT_EQ(bullet->GetTransform().Position().x, -0.5f);
    EXPECT_FLOAT_EQ(bullet->GetTransform().Position().y, -101 + 0.495f);
}

TEST_F(PassivesTest, Piece505FiresLeftAndRightAndNoTargetIsNeeded) {
    Hold({505}); // every 5 s
    RunFrames(301);
    ASSERT_EQ(Made(69), 2);
    std::vector<float> facings;
    for (engine::GameObject* child : parents->HeroBulletTransPar->Children())
        facings.push_back(EffectOf(*child).second);
    EXPECT_EQ(facings, (std::vector<float>{180, 0}));
}

} // namespace
} // namespace battle_test
