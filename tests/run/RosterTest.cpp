/*
 * Exercises a stage's hero roster with one hero of the shipped table: duplicates becoming stars or
 * experience, grades, the sale price, the revive countdown and equipment. A test first installs
 * the design tables and the profile card's star where it needs them, then joins the hero through
 * StageHeroManager and drives the StageHero it gets back. Tests that loop over cases empty the
 * roster before each one, so that a case starts from a fresh hero made under its own tables.
 */
#include "run/roster/StageHero.h"
#include "run/roster/StageHeroManager.h"

#include "battle/stats/CombatUnit.h"
#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "profile/cards/HeroCardManager.h"
#include "run/StageFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kHero = 102; // a group-0 hero of the shipped table

class Roster : public run_test::StageFixture {
protected:
    // Star-up costs by row, a grade table no gain reaches, and the hero's price and revive rounds.
    void WithTables(std::vector<int> costs, int price = 5, int reviveRound = 2) {
        // Starting again from the shipped design keeps the tables of an earlier case from leaking
        // into this one.
        DesignData data = shipped::Design();
        data.configSO.StageUpStarDataSO.datas.clear();
        for (std::size_t i = 0; i < costs.size(); ++i)
            data.configSO.StageUpStarDataSO.datas.push_back({static_cast<int>(i), costs[i]});
        // With 1000 as the first threshold, experience from duplicates stays in Exp and can be
        // compared directly, instead of being spent on a grade.
        data.configSO.StageUpGradeDataSO.datas = {{1000}};
        for (HeroData& row : data.configSO.HeroDataSO.datas)
            if (row.HeroId == kHero) {
                row.StagePrice = price;
                row.ReviveRound = reviveRound;
            }
        UseDesign(data);
    }
    // The star of the profile's card caps the star a hero can reach within the run, so it has to
    // be set before duplicates are added.
    void WithCardStar(int star) {
        Game::World().PlayerData().HeroCardManager().GetHeroCard(kHero)->Init(star, 0);
    }
    // The reference points at the hero the manager holds, so join again after ClearStageHeroList
    // instead of reusing an older one.
    StageHero& Join() {
        stage().StageHeroManager.AddStageHeroList(kHero);
        return *stage().StageHeroManager.GetStageHero(kHero);
    }
};

TEST_F(Roster, DuplicatesRaiseStarsUpToTheCardsStarAndGiveExperienceThere) {
    struct Case {
        const char* name;
        std::vector<int> costs;
        int starLimit, duplicates;
        int star, num, exp;
    };
    const int cardExp = shipped::Design().config.AddExpByCard;
    // The hero's first copy is not a duplicate. With costs {1, 2, 3}, the first duplicate pays 1
    // for star 1, and the next two pay 2 for star 2, leaving Num at 0. Once the star equals the
    // card's star, a duplicate turns into experience. With {0, 0, 1} and a limit of 2, one
    // duplicate passes both free rows and stays unspent. With {1, 1} the rows run out at star 2,
    // so the other three duplicates wait in Num and give no experience.
    const Case cases[] = {
        {"first duplicate", {1, 2, 3}, 3, 1, 1, 0, 0},
        {"two more", {1, 2, 3}, 3, 3, 2, 0, 0},
        {"no card: experience", {1, 2, 3}, 0, 1, 0, 0, cardExp},
        {"at the limit", {1, 2, 3}, 1, 2, 1, 0, cardExp},
        {"cost-0 rows stop at the limit", {0, 0, 1}, 2, 1, 2, 1, 0},
        {"the table's end", {1, 1}, 5, 5, 2, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage().StageHeroManager.ClearStageHeroList();
        WithTables(c.costs);
        WithCardStar(c.starLimit);
        StageHero& hero = Join();
        for (int i = 0; i < c.duplicates; ++i)
            stage().StageHeroManager.AddStageHeroList(kHero);
        EXPECT_EQ(stage().StageHeroManager.StageHeroList().size(), 1u);
        EXPECT_EQ(hero.Star, c.star);
        EXPECT_EQ(hero.Num, c.num);
        EXPECT_EQ(hero.Exp, c.exp);
        // Each star adds one equipment slot to the table's value.
        EXPECT_EQ(hero.HeroBaseInfo.EqMax, Game::ConfigSO().HeroDataSO.GetHeroData(kHero)->EqMax + c.star);
    }
}

TEST_F(Roster, ExperienceRaisesOneGradeAtATime) {
    DesignData data = shipped::Design();
    data.configSO.StageUpGradeDataSO.datas = {{5}, {5}, {5}};
    UseDesign(data);
    StageHero& hero = Join();
    Listen({"Stage_UpGrade"});
    // The first call pays one threshold only: 11 - 5 leaves 6, although 6 would cover the next
    // grade too.
    hero.AddExpSelf(11); // enough for two grades
    EXPECT_EQ(hero.Grade, 1);
    EXPECT_EQ(hero.Exp, 6);
    // A gain of 0 still runs the grade check, so the waiting 6 pays the second threshold and
    // leaves 1.
    hero.AddExpByMonsterDie(0);
    EXPECT_EQ(hero.Grade, 2);
    EXPECT_EQ(hero.Exp, 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Stage_UpGrade:102", "Stage_UpGrade:102"}));
}

TEST_F(Roster, TheSalePriceCountsThePaidStarsAndNeverFallsBelowZero) {
    WithTables({1, 2, 3}, 5);
    WithCardStar(5);
    StageHero& hero = Join();
    // Of the four duplicates, the first pays 1 for star 1, the next two pay 2 for star 2, and the
    // last stays in Num because star 3 costs 3.
    for (int i = 0; i < 4; ++i) // stars 1 and 2 paid (1 + 2), one duplicate left
        stage().StageHeroManager.AddStageHeroList(kHero);
    ASSERT_EQ(hero.Star, 2);
    ASSERT_EQ(hero.Num, 1);
    // The factors are the hero itself, the unspent duplicate, and the costs 1 and 2 of the two
    // stars, all multiplied by the price of 5.
    EXPECT_EQ(hero.GetSellPrice(), 25); // (1 + 1 + 1 + 2) x 5
    stage().StageHeroManager.ClearStageHeroList();
    WithTables({1, 2, 3}, 2);
    StageHero& cheap = Join();
    cheap.AddEq(511); // price 2 - 3
    // The base price itself may go negative; it is GetSellPrice that stops at 0.
    EXPECT_EQ(cheap.HeroBaseInfo.Price, -1);
    EXPECT_EQ(cheap.GetSellPrice(), 0);
}

TEST_F(Roster, AFallenHeroReturnsAfterItsReviveRounds) {
    struct Case {
        const char* name;
        int reviveRound;
        bool piece508;
        int recalls;
        int rounds; // won stages until Idle
    };
    // A hero is back one won stage later than its ReviveRound says, so base 2 needs 3. Piece 508
    // and a recall each save one stage. At base 0 the piece cannot save more, as the first won
    // stage is the earliest chance to return.
    const Case cases[] = {
        {"base 2", 2, false, 0, 3},
        {"with 508", 2, true, 0, 2},
        {"with a recall", 2, false, 1, 2},
        {"base 0 with 508", 0, true, 0, 1}, // would stay dead all run if the countdown had to hit 0 exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage().StageHeroManager.ClearStageHeroList();
        WithTables({1, 2, 3}, 5, c.reviveRound);
        StageHero& hero = Join();
        // The piece goes on before ResetReviveRounds, so that the countdown starts from the value
        // the piece has lowered.
        if (c.piece508)
            hero.AddEq(508);
        hero.SetStageCardStatus(StageCardStatus::Death);
        hero.ResetReviveRounds();
        for (int i = 0; i < c.recalls; ++i)
            hero.SubReviveRounds();
        int rounds = 0;
        // The bound of 10 turns a hero that never comes back into a failed count instead of an
        // endless loop.
        while (hero.StageCardStatus == StageCardStatus::Death && rounds < 10) {
            stage().StageHeroManager.SubStageCardReviveRounds();
            ++rounds;
        }
        EXPECT_EQ(rounds, c.rounds);
        hero.SubReviveRounds(); // an Idle card is not counted down
        EXPECT_EQ(hero.StageCardStatus, StageCardStatus::Idle);
    }
}

TEST_F(Roster, RemovingASpecialPieceRestoresItsBaseValue) {
    struct Case {
        int eqId;
        // Reading through double lets one comparison serve base values of different types.
        std::function<double(const HeroBaseInfo&)> value;
    };
    const Case cases[] = {
        {511, [](const HeroBaseInfo& b) { return b.Price; }},
        {508, [](const HeroBaseInfo& b) { return b.ReviveRound; }},
        {510, [](const HeroBaseInfo& b) { return b.EqMax; }},
        {512, [](const HeroBaseInfo& b) { return b.SkillCooldown; }},
        {507, [](const HeroBaseInfo& b) { return b.ConsumeEnergy; }},
    };
    Listen({"Stage_StageHeroConsumeEnergy_Updat"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eqId);
        stage().StageHeroManager.ClearStageHeroList();
        StageHero& hero = Join();
        const double base = c.value(hero.HeroBaseInfo);
        hero.AddEq(c.eqId);
        hero.AddEq(c.eqId); // a second piece of the id changes nothing more
        EXPECT_NE(c.value(hero.HeroBaseInfo), base);
        const double held = c.value(hero.HeroBaseInfo);
        // One piece of the id is still held after this removal, so the effect has to stay; only
        // the second removal brings the base value back.
        hero.RemoveEq(hero.GetEqList().front());
        EXPECT_EQ(c.value(hero.HeroBaseInfo), held);
        hero.RemoveEq(hero.GetEqList().front());
        EXPECT_EQ(c.value(hero.HeroBaseInfo), base);
        EXPECT_TRUE(hero.GetEqList().empty());
    }
    // 507 both ways: added twice and removed once with the piece still held, then removed for good.
    EXPECT_EQ(Sent().size(), 4u);
}

TEST_F(Roster, ThePieceWithTwoMoreSlotsFollowsAStarUp) {
    WithTables({1, 2, 3});
    WithCardStar(3);
    StageHero& hero = Join();
    const int base = Game::ConfigSO().HeroDataSO.GetHeroData(kHero)->EqMax;
    hero.AddEq(510);
    EXPECT_EQ(hero.HeroBaseInfo.EqMax, base + 2);
    // The star-up raises EqMax by one and must keep the two slots of the held piece; removing the
    // piece then takes away just those two.
    stage().StageHeroManager.AddStageHeroList(kHero); // star 1
    EXPECT_EQ(hero.HeroBaseInfo.EqMax, base + 1 + 2);
    hero.RemoveEq(hero.GetEqList().front());
    EXPECT_EQ(hero.HeroBaseInfo.EqMax, base + 1);
}

TEST_F(Roster, EquipmentBuildsTheStatsFromThePiecesHeld) {
    StageHero& hero = Join();
    // Read before any piece is held, so the later checks measure only what the pieces add.
    const int damage = hero.CombatUnit->Damage.FinalDamage();
    const EqData* piece = Game::ConfigSO().EqDataSO.GetEqData(101);
    ASSERT_NE(piece, nullptr);
    hero.AddEq(101);
    hero.AddEq(101);
    EXPECT_EQ(hero.CombatUnit->Damage.FinalDamage(), damage + 2 * piece->EqDamage);
    hero.RemoveEq(hero.GetEqList().front());
    EXPECT_EQ(hero.CombatUnit->Damage.FinalDamage(), damage + piece->EqDamage);
}

TEST_F(Roster, TheEquipmentUseCaseRefusesAFullSet) {
    Listen({"showTips"});
    StageHero& hero = Join();
    for (int i = 0; i < hero.HeroBaseInfo.EqMax; ++i)
        stageController.AddEq(hero, 101);
    const std::size_t full = hero.GetEqList().size();
    stageController.AddEq(hero, 101);
    EXPECT_EQ(hero.GetEqList().size(), full);
    const auto sent = Sent();
    // Each accepted piece sends tip 32 and the refused one sends 31, so the first and last entries
    // show both outcomes.
    EXPECT_EQ(sent.back(), "showTips:31");
    EXPECT_EQ(sent.front(), "showTips:32");
}

TEST_F(Roster, EachPieceReceivedHasItsOwnSerialAndARemovalTakesThatPiece) {
    StageHero& hero = Join();
    stage().StageHeroManager.AddStageHeroList(114);
    StageHero& other = *stage().StageHeroManager.GetStageHero(114);
    hero.AddEq(101);
    hero.AddEq(101);
    other.AddEq(101);
    // The serials are copied out first, because positions in the list shift once a piece is
    // removed.
    const int first = hero.GetEqList()[0].Serial, second = hero.GetEqList()[1].Serial;
    const int third = other.GetEqList()[0].Serial;
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(hero.GetEqList()[0], hero.GetEqList()[1]); // equal as pieces of one id

    hero.RemoveEq(hero.GetEqList()[1]); // the later of two equal pieces
    ASSERT_EQ(hero.GetEqList().size(), 1u);
    EXPECT_EQ(hero.GetEqList()[0].Serial, first);
    EXPECT_EQ(hero.EqManager.Find(second), nullptr);
    // The id matches the piece held here but the serial does not, and the serial decides, so
    // nothing is removed.
    hero.RemoveEq(other.GetEqList()[0]); // another hero's piece: not held here
    EXPECT_EQ(hero.GetEqList().size(), 1u);
    hero.RemoveEq(Equipment::FromId(101)); // no serial: the first of its id
    EXPECT_TRUE(hero.GetEqList().empty());

    // A roster emptied and filled again never hands out a serial twice.
    stage().StageHeroManager.ClearStageHeroList();
    // The hero is joined and looked up again, since the earlier references belong to the roster
    // just cleared.
    Join().AddEq(101);
    const int later = stage().StageHeroManager.GetStageHero(kHero)->GetEqList()[0].Serial;
    for (int serial : {first, second, third})
        EXPECT_NE(later, serial);
}

} // namespace
