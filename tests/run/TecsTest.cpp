/*
 * Checks the techs of a run at three levels: the list with its levels, prices and draws, the
 * limits that techs 0 and 1 set, and the sums that the other techs put on heroes and machines. The
 * Tecs tests build their own StageTecManager and pass it to the limit managers, which read the
 * techs from it. The TecEffects tests use the managers inside the fixture's Stage: they unlock
 * techs, add heroes or machines, then apply the effects and read them from the combat units.
 * Applying is repeated there, because it has to set the sums and not add to them.
 */
#include "run/tecs/StageTecManager.h"
#include "run/tecs/Tec0EffectManager.h"
#include "run/tecs/Tec1EffectManager.h"
#include "run/tecs/TecEffectManager.h"
#include "run/tecs/TecEffectTables.h"

#include "battle/machine/CombatMachine.h"
#include "battle/stats/CombatUnit.h"
#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "engine/util/ScriptedRandom.h"
#include "profile/cards/TecCardManager.h"
#include "run/RunFixture.h"
#include "run/StageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The list and limit tests need no Stage, so the plain run fixture with its random source is
// enough.
class Tecs : public run_test::RunFixture {};

TEST_F(Tecs, ARunStartsWithTechs0_1And14AndNoneOfThemCanBeDrawn) {
    Listen({"Stage_TecManager_TecList_Update"});
    StageTecManager tecs(random);
    // The unlock list is filled before Reset, which adds the starting techs and, as checked below,
    // leaves them out of what can be drawn.
    tecs.SetUnlockList(1);
    tecs.Reset();
    ASSERT_EQ(tecs.TecList().size(), 3u);
    EXPECT_EQ(tecs.TecList()[0]->TecBaseInfo.TecId, 0);
    EXPECT_EQ(tecs.TecList()[1]->TecBaseInfo.TecId, 1);
    EXPECT_EQ(tecs.TecList()[2]->TecBaseInfo.TecId, 14);
    for (const auto& tec : tecs.TecList())
        EXPECT_EQ(tec->Level, 0);
    // One event per added tech with its id, then one with an empty payload for the list as a
    // whole.
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "Stage_TecManager_TecList_Update:0", "Stage_TecManager_TecList_Update:1",
                          "Stage_TecManager_TecList_Update:14", "Stage_TecManager_TecList_Update:"}));
    for (int id : {0, 1, 14})
        EXPECT_FALSE(tecs.CanUnlock(id));
    // A draw neither unlocks the tech nor takes it off the list. With 50 draws a started tech that
    // could still be drawn would very likely turn up, and value() throws if a draw comes back
    // empty.
    for (int i = 0; i < 50; ++i) {
        const int drawn = tecs.RandomGetUnlockedTec().value();
        EXPECT_TRUE(tecs.CanUnlock(drawn)) << drawn; // stays in the list
    }
}

TEST_F(Tecs, TheUnlockListHoldsGroup0AndTheRunsGroupInTheProfilesOrder) {
    StageTecManager tecs(random);
    tecs.SetUnlockList(2);
    std::vector<int> expected;
    // Filters the profile's cards in their own order and compares whole vectors, so a different
    // order fails as well as a missing id.
    for (const TecCard& card : Game::World().PlayerData().TecCardManager().TecCards())
        if (card.TecBaseInfo.GroupId == 0 || card.TecBaseInfo.GroupId == 2)
            expected.push_back(card.TecBaseInfo.TecId);
    EXPECT_EQ(tecs.UnlockTecIdList(), expected);
    EXPECT_FALSE(expected.empty());
}

TEST_F(Tecs, AnEmptyUnlockListDrawsNothing) {
    StageTecManager tecs(random);
    // SetUnlockList has not been called, so there is nothing to pick from and the draw returns an
    // empty optional.
    EXPECT_FALSE(tecs.RandomGetUnlockedTec().has_value());
}

TEST_F(Tecs, ALevelShowsItsEntryTheNextEntryAndTheNextPrices) {
    StageTecManager tecs(random);
    tecs.UnlockTec(20);
    // UnlockTec appends, so the new tech is the last entry.
    StageTec& tec = *tecs.TecList().back();
    // Three upgrades from level 0 give level 3. The current effect is then entry 3, while the
    // following effect and both prices come from entry 4.
    for (int i = 0; i < 3; ++i)
        tecs.UpGradeTec(tec);
    const Config& config = Game::Config();
    EXPECT_EQ(tec.Level, 3);
    EXPECT_EQ(tec.GetTecEffectA(), config.TecEffect[3]);
    EXPECT_EQ(tec.GetTecEffectB(), config.TecEffect[4]);
    EXPECT_EQ(tec.GetCostCoinNow(), config.TecCostCoin[4]);
    EXPECT_EQ(tec.GetCostExpNow(), config.TecCostExp[4]);
    EXPECT_EQ(tec.LevelLimit, Game::World().PlayerData().TecCardManager().GetTecCard(20)->TecCardLevel());
    tecs.UnlockTec(0);
    // Tech 0 has tables of its own. At level 0 it shows effect entry 0 and the coin price at entry
    // 1, the same offset as for the other techs.
    const StageTec& heroLimit = *tecs.TecList().back();
    EXPECT_EQ(heroLimit.GetTecEffectA(), config.Tec0Effect[0]);
    EXPECT_EQ(heroLimit.GetCostCoinNow(), config.Tec0CostCoin[1]);
}

TEST_F(Tecs, LimitsFollowTechs0And1AndTheCounts) {
    StageTecManager tecs(random);
    Tec0EffectManager heroes(tecs);
    Tec1EffectManager machines(tecs);
    // An arbitrary value, set by hand to see whether Reset overwrites it.
    heroes.HeroLimit = 9;
    heroes.Reset(); // tech 0 not unlocked: the old limit stays
    EXPECT_EQ(heroes.HeroLimit, 9);
    tecs.Reset();
    heroes.Reset();
    machines.Reset();
    EXPECT_EQ(heroes.HeroLimit, Game::Config().Tec0Effect[0]);
    EXPECT_EQ(machines.MachineLimit, Game::Config().Tec1Effect[0]);
    // One below the limit is still free; reaching the limit sets the flag, so the comparison is
    // "at least" and not "more than".
    heroes.SetHeroCount(heroes.HeroLimit - 1);
    EXPECT_FALSE(heroes.IsTecLimit);
    heroes.SetHeroCount(heroes.HeroLimit);
    EXPECT_TRUE(heroes.IsTecLimit);
    tecs.UpGradeTec(*tecs.GetTec(0));
    // Reads the limit again after the upgrade. The hero count is still the old limit,
    // Tec0Effect[0], so the flag now depends on whether Tec0Effect[1] is larger; the expectation
    // compares the two and holds for either table.
    heroes.SetTecEffect();
    EXPECT_EQ(heroes.IsTecLimit, heroes.HeroCount >= Game::Config().Tec0Effect[1]);
    machines.SetMachineCount(0);
    // With a count of zero the flag can be set only by a limit of zero or less.
    EXPECT_EQ(machines.IsTecLimit, machines.MachineLimit <= 0);
}

TEST(TecEffectTablesTest, TheFixedTablesAreCompleteAndInTheirOrder) {
    std::vector<int> machine, heroClass, heroList;
    for (const auto& t : TecEffectTables::MachineTecs())
        machine.push_back(t.tecId);
    for (const auto& t : TecEffectTables::HeroClassTecs())
        heroClass.push_back(t.tecId);
    for (const auto& t : TecEffectTables::HeroListTecs())
        heroList.push_back(t.tecId);
    EXPECT_EQ(machine, (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(heroClass, (std::vector<int>{8, 9, 10, 11, 12, 13}));
    // An ASSERT, because the fixed indexes below need the full size.
    ASSERT_EQ(heroList.size(), 54u);
    EXPECT_TRUE(std::is_sorted(heroList.begin(), heroList.end()));
    EXPECT_EQ(heroList.front(), 14);
    // The hero ids have gaps: counting on from 14 without any would give 24 at index 10, where the
    // table has 31. These spot checks pin where the jumps lie.
    EXPECT_EQ(heroList[10], 31);
    EXPECT_EQ(heroList[27], 61);
    EXPECT_EQ(heroList[41], 91);
    EXPECT_EQ(heroList.back(), 103);
    // Tech 4 names XianKeng where tech 6 names GunMu.
    EXPECT_EQ(TecEffectTables::MachineTecs()[2].classes.back(), CombatMachineClass::XianKeng);
    EXPECT_EQ(TecEffectTables::MachineTecs()[4].classes.back(), CombatMachineClass::GunMu);
}

class TecEffects : public run_test::StageFixture {
protected:
    // Unlocks the tech and raises it to the level whose effect value is `effect` (Config.TecEffect holds
    // 1, 2, 3, ... by level).
    void Unlock(int tecId, int effect) {
        StageTecManager& tecs = stage().StageTecManager;
        tecs.UnlockTec(tecId);
        StageTec& tec = *tecs.GetTec(tecId);
        // Climbs one level at a time and stops at the first value that is not below the target. A
        // table that skips the target, such as 1, 2, 4 for a target of 3, ends at 4 and fails the
        // assertion.
        while (tec.GetTecEffectA() < effect)
            tecs.UpGradeTec(tec);
        ASSERT_EQ(tec.GetTecEffectA(), effect);
    }
    std::unique_ptr<CombatUnit> Unit() {
        return std::make_unique<CombatUnit>(CombatUnitData(DamageType::Physical, 100, 1000, 0, 0, 1, 1),
                                            random);
    }
};

TEST_F(TecEffects, AHerosClassAndListTechsAddUpAndApplyingAgainChangesNothing) {
    DesignData data = shipped::Design();
    // Rises by one per level, as Unlock needs in order to land on any value from 1 to 10.
    data.config.TecEffect = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (HeroData& row : data.configSO.HeroDataSO.datas)
        if (row.HeroId == 108)
            row.CombatHeroClass = CombatHeroClass::ZhanShi;
    // Installed before the heroes join and the techs are unlocked, so that both are set up under
    // the changed design.
    UseDesign(data);
    stage().StageHeroManager.AddStageHeroList(108);
    stage().StageHeroManager.AddStageHeroList(103); // named by none of the three
    // Tech 8 reaches hero 108 through the class, techs 14 and 19 through the hero list. Their
    // effects 2, 1 and 3 add up to the 6 expected below.
    Unlock(8, 2);
    Unlock(14, 1);
    Unlock(19, 3);
    const CombatUnit& hero = *stage().StageHeroManager.GetStageHero(108)->CombatUnit;
    const CombatUnit& other = *stage().StageHeroManager.GetStageHero(103)->CombatUnit;
    const int hp = hero.Health.HP();
    // The second round must still give 6; if the effects were added to what a unit already
    // carries, it would read 12.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stage().TecEffectManager.SetHeroTec();
        EXPECT_EQ(hero.Damage.TecTimes(), 6);
        EXPECT_EQ(hero.Health.TecTimes(), 6);
        // The base damage is multiplied by 6 as an integer, then by the configured factor as a
        // float, and the cast cuts the fraction off. The order matters if the numbers are to match
        // exactly.
        EXPECT_EQ(hero.Damage.TimesTecDamage(),
                  static_cast<int>(Game::Config().HeroTecEffectValue *
                                   static_cast<float>(hero.Damage.InitalDamage() * 6)));
        EXPECT_EQ(hero.Health.HP(), hp); // a raised maximum heals nothing
        EXPECT_EQ(other.Damage.TecTimes(), 0);
        EXPECT_EQ(other.Health.TecTimes(), 0);
    }
}

TEST_F(TecEffects, MachineTechsFollowTheClassTableAndSkipMapMachines) {
    DesignData data = shipped::Design();
    data.config.TecEffect = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    UseDesign(data);
    // Tech t at the effect t - 1, so each sum tells which techs reached a class.
    for (int tec = 2; tec <= 7; ++tec)
        Unlock(tec, tec - 1);
    struct Case {
        CombatMachineClass machineClass;
        int hpMax, damage; // the sums of the effects of the techs that name the class
    };
    const Case cases[] = {
        {CombatMachineClass::LaJi, 0, 0},   {CombatMachineClass::DaLaJi, 0, 0},
        {CombatMachineClass::JianTa, 2, 4}, {CombatMachineClass::MuZhuang, 1, 0},
        {CombatMachineClass::DiCi, 3, 5},   {CombatMachineClass::TuLei, 0, 6},
        {CombatMachineClass::DiLei, 0, 6},  {CombatMachineClass::LianNu, 2, 4},
        {CombatMachineClass::TouShi, 3, 5}, {CombatMachineClass::NuTa, 2, 4},
        {CombatMachineClass::GunMu, 0, 5},  {CombatMachineClass::XianKeng, 3, 0},
    };
    // Kept in the order of the cases, so that machines[i] belongs to cases[i] in the check.
    std::vector<CombatMachine*> machines;
    for (const Case& c : cases) {
        CombatMachine& machine = engine.ActiveScene().Create("Machine").AddComponent<CombatMachine>();
        machine.CombatUnit = Unit();
        machine.MachineBaseInfo.CombatMachineClass = c.machineClass;
        stage().CombatMachineManager.AddCombatMachineList(machine);
        machines.push_back(&machine);
    }
    CombatMachine& map = engine.ActiveScene().Create("MapMachine").AddComponent<CombatMachine>();
    map.CombatUnit = Unit();
    // JianTa gets 2 and 4 as an ordinary machine, so zeros on this one show that it was skipped
    // for being on the map list and not for its class.
    map.MachineBaseInfo.CombatMachineClass = CombatMachineClass::JianTa;
    stage().CombatMachineManager.AddMapCombatMachineList(map);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stage().TecEffectManager.SetMachineTec();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(static_cast<int>(cases[i].machineClass));
            EXPECT_EQ(machines[i]->CombatUnit->Health.TecTimes(), cases[i].hpMax);
            EXPECT_EQ(machines[i]->CombatUnit->Damage.TecTimes(), cases[i].damage);
        }
        EXPECT_EQ(map.CombatUnit->Health.TecTimes(), 0);
        EXPECT_EQ(map.CombatUnit->Damage.TecTimes(), 0);
    }
}

} // namespace
