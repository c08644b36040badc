/*
 * Checks the hero and tech card managers and the value types copied from the design tables. A card
 * comes into being on the first add for an id that has a table row, carries that row's data, and
 * reports a raise through the services' event list. The base info tests apply modifiers repeatedly
 * and compare the results with the starting values.
 */
#include "profile/cards/HeroCardManager.h"

#include "core/data/ConfigSO.h"
#include "core/data/DataTables.h"
#include "profile/ProfileTestServices.h"
#include "profile/cards/HeroBaseInfo.h"
#include "profile/cards/MachineBaseInfo.h"
#include "profile/cards/TecCardManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(HeroCards, AddingToAHeroWithoutACardCreatesItHoldingTheCount) {
    ProfileTestServices services;
    HeroCardManager cards(services);
    cards.AddHeroCard(201, 3);
    const HeroCard* card = cards.GetHeroCard(201);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->HeroCardStar(), 0);
    EXPECT_EQ(card->HeroCardCount(), 3);
    EXPECT_EQ(cards.Group1().size(), 1u);
    // The same card object is raised in place, 3 + 3 = 6, so the pointer fetched before this call
    // still shows the new count.
    cards.AddHeroCard(201, 3);
    EXPECT_EQ(card->HeroCardCount(), 6);
    EXPECT_TRUE(services.sent.empty()); // adding announces nothing
    // An id without a table row is refused, while 101 below has a row but no card yet and simply
    // reads as null.
    EXPECT_THROW(cards.AddHeroCard(999, 1), std::out_of_range);
    EXPECT_EQ(cards.GetHeroCard(101), nullptr);
}

TEST(HeroCards, CardsCarryTheirRowAndRaiseWithEvents) {
    ProfileTestServices services;
    HeroCardManager cards(services);
    cards.AddHeroCard(301, 2);
    HeroCard* card = cards.GetHeroCard(301);
    EXPECT_EQ(card->HeroBaseInfo.Name, "hero301");
    EXPECT_EQ(card->HeroBaseInfo.Quality, 5);
    EXPECT_EQ(card->CombatUnitData.InitHPMax, 100);
    card->AddStar();
    EXPECT_EQ(card->HeroCardStar(), 1);
    // The card announces itself before its manager does.
    EXPECT_EQ(services.Names(), (std::vector<std::string>{"P_HeroCard_Update", "P_HeroCardManager_Update"}));
    // Taking 3 from a count of 2 would leave -1, so the call throws before the count changes.
    EXPECT_THROW(card->AddCount(-3), std::domain_error);
    EXPECT_EQ(card->HeroCardCount(), 2);
}

TEST(TecCards, AddingToATechWithoutACardCreatesItHoldingTheCount) {
    ProfileTestServices services;
    TecCardManager cards(services);
    cards.AddTecCard(12, 2);
    ASSERT_NE(cards.GetTecCard(12), nullptr);
    EXPECT_EQ(cards.GetTecCard(12)->TecCardCount(), 2);
    EXPECT_EQ(cards.GetTecCard(12)->TecBaseInfo.Title, "tec12");
    EXPECT_EQ(cards.GetTecCard(11), nullptr);
    EXPECT_THROW(cards.AddTecCard(99, 1), std::out_of_range);
}

TEST(HeroBaseInfo, ModifiersRecomputeFromTheBaseAndDoNotStack) {
    HeroBaseInfo info(1, 0, 2, "a", {}, 0, 0, CombatHeroClass::ZhanShi, 10, 2, 3, 10.0f, 4);
    // The modifiers are called twice because a single call could not show whether a second one
    // builds on the first.
    info.AddEqMax(2);
    info.AddEqMax(2);
    EXPECT_EQ(info.EqMax, 7);
    // EqMax falls from 7 to 5 although this adds: the result is worked out from the base of 3, not
    // from the current value.
    info.AddEqMaxValueByUpStar(2);
    EXPECT_EQ(info.EqMax, 5);
    info.ReduceSkillCooldown();
    info.ReduceSkillCooldown();
    EXPECT_FLOAT_EQ(info.SkillCooldown, 7.0f);
    info.SubtractPrice();
    info.SubtractPrice();
    EXPECT_EQ(info.Price, 7);
    info.SubtractReviveRound();
    EXPECT_EQ(info.ReviveRound, 1);
}

TEST(MachineBaseInfo, PriceResetsFromItsRowAndCanBeFree) {
    MachineDataSO machines;
    MachineData row;
    row.MachineId = 4;
    row.StagePrice = 30;
    row.IsNoneMonsterTarget = true;
    machines.datas = {row};
    MachineBaseInfo info = MachineBaseInfo::From(row);
    EXPECT_TRUE(info.IsXianJin);
    info.SetMachinePriceFree();
    EXPECT_EQ(info.StagePrice, 0);
    // The row is looked up again in the table passed in, which brings back 30 after the price was
    // made free. Once the table is emptied below, the same call throws.
    info.ResetMachinePrice(machines);
    EXPECT_EQ(info.StagePrice, 30);
    machines.datas.clear();
    EXPECT_THROW(info.ResetMachinePrice(machines), std::out_of_range);
}

} // namespace
