/*
 * Checks the wall's life over several runs: hits lower its health, reaching 0 raises OnDie once,
 * and Init stands it up again at 1000. The fixture counts falls through a subscription and records
 * the health events in the journal. Each hit and each heal is expected to add one journal entry,
 * even when the wall has already fallen.
 */
#include "battle/wall/GreatWall.h"

#include "battle/field/FieldFixture.h"
#include "battle/stats/CombatUnit.h"
#include "core/events/GameEvents.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace field_test {
namespace {

class GreatWallTest : public FieldFixture {
protected:
    int falls = 0;
    engine::Subscription onDie;

    void SetUp() override {
        FieldFixture::SetUp();
        wall = &engine.ActiveScene()
                    .Create("GreatWall")
                    .AddComponent<GreatWall>(std::make_unique<engine::Random>(3));
        wall->Init();
        // Subscribed once, after Init. The count of 2 in the second-run test relies on this
        // subscription outliving another Init.
        onDie = wall->OnDie.Subscribe([this] { ++falls; });
        Listen({GameEvents::Stage_GreatWall_Health_Update});
    }
    int HP() const { return wall->CombatUnit->Health.HP(); }
};

TEST_F(GreatWallTest, HitsOfEitherTypeRemoveTheWholeAmountAndAreAnnounced) {
    wall->TakeDamage(DamageType::Physical, 120);
    EXPECT_EQ(HP(), 880);
    wall->TakeDamage(DamageType::Magic, 120);
    EXPECT_EQ(HP(), 760);
    EXPECT_EQ(journal->size(), 2u);
}

TEST_F(GreatWallTest, TheWallFallsOnceLaterHitsAreStillAnnounced) {
    auto log = engine::LogCapture::Start();
    wall->TakeDamage(DamageType::Physical, 970);
    // 30 is left at this point, so the hit overshoots by 20 and health stops at 0.
    wall->TakeDamage(DamageType::Physical, 50);
    EXPECT_EQ(HP(), 0);
    EXPECT_EQ(falls, 1);
    wall->TakeDamage(DamageType::Physical, 50);
    wall->TakeDamage(DamageType::Magic, 1);
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "城墙塌了！"), 1);
    EXPECT_EQ(journal->size(), 4u);
}

TEST_F(GreatWallTest, TheNextRunStandsAgainAndCanFallAgainTheLoopHoldsTheWallOnce) {
    wall->TakeDamage(DamageType::Physical, 2000);
    // The second Init on the same wall, after the one in SetUp; it must not enter the wall into
    // the loop's components again.
    wall->Init();
    EXPECT_EQ(HP(), 1000);
    EXPECT_FALSE(wall->HasFallen());
    wall->TakeDamage(DamageType::Physical, 2000);
    EXPECT_EQ(falls, 2);
    EXPECT_EQ(std::count_if(modes->Components().begin(), modes->Components().end(),
                            [this](const auto& h) { return h.Get() == wall; }),
              1);
}

TEST_F(GreatWallTest, DamageCarriesAcrossStagesAndAHealIsCappedAtTheMaximum) {
    wall->TakeDamage(DamageType::Physical, 50);
    wall->RestoreHP(200);
    // 950 + 200 is cut to the maximum of 1000.
    EXPECT_EQ(HP(), 1000);
    wall->TakeDamage(DamageType::Physical, 500);
    // A negative amount is read as a percentage, so this heals 100 on top of 500.
    wall->RestoreHP(-10); // 10 % of the maximum
    EXPECT_EQ(HP(), 600);
    EXPECT_EQ(journal->size(), 4u);
}

} // namespace
} // namespace field_test
