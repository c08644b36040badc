/*
 * Checks that the hero, tec and machine rows turn into base-info records with every checked field
 * taken over unchanged, against literal values that have to follow the fixture's rows when those
 * change.
 */
#include "core/data/DesignRecords.h"

#include "core/data/FixtureData.h"
#include "profile/cards/HeroBaseInfo.h"
#include "profile/cards/MachineBaseInfo.h"
#include "profile/cards/TecBaseInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordConversions, BaseRecordsCopyTheirRowsFields) {
    const ConfigSO& so = testing_core::FixtureDesignData().configSO;
    // The lookup gives nullptr for an unknown id and the arrow doesn't check, so hero 102, tec 1
    // and machine 2 have to stay in the fixture.
    const HeroBaseInfo hero = so.HeroDataSO.GetHeroData(102)->ToHeroBaseInfo();
    EXPECT_EQ(hero.HeroId, 102);
    EXPECT_EQ(hero.GroupId, 1);
    EXPECT_EQ(hero.Quality, 1);
    EXPECT_EQ(hero.Name, "弓手");
    EXPECT_EQ(hero.Words, (std::vector<std::string>{"杀！", "守住城墙！"}));
    EXPECT_EQ(hero.CardSpriteId, 102);
    EXPECT_EQ(hero.CombatHeroClass, CombatHeroClass::SheShou);
    EXPECT_EQ(hero.Price, 3);
    EXPECT_EQ(hero.ReviveRound, 2);
    EXPECT_EQ(hero.EqMax, 2);
    EXPECT_EQ(hero.SkillCooldown, 12.5f);
    EXPECT_EQ(hero.ConsumeEnergy, 3);

    const TecBaseInfo tec = so.TecDataSO.GetTecData(1)->ToTecBaseInfo();
    EXPECT_EQ(tec.TecId, 1);
    EXPECT_EQ(tec.GroupId, 1);
    EXPECT_EQ(tec.ImgId, 1);
    EXPECT_EQ(tec.Title, "营造");
    EXPECT_EQ(tec.Info, "器械数量上限提高。");

    const MachineBaseInfo machine = so.MachineDataSO.GetMachineData(2)->ToMachineBaseInfo();
    EXPECT_EQ(machine.MachineId, 2);
    EXPECT_EQ(machine.Name, "器械2");
    // Sprite 102 differs from machine id 2, so a sprite field filled from the id would show.
    EXPECT_EQ(machine.CombatSpriteId, 102);
    EXPECT_EQ(machine.CombatMachineClass, CombatMachineClass::LianNu);
    EXPECT_FALSE(machine.IsXianJin);
    EXPECT_EQ(machine.StagePrice, 4);
    EXPECT_TRUE(machine.HasSkill);
}

} // namespace
