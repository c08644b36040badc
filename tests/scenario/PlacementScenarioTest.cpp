// Placement on the real game scene: a hero or machine made under the finger and dropped on the grid; the
// wand's hand-over is caught so each test decides where the finger was lifted.
#include "battle/grid/GridHandler.h"
#include "battle/hero/CombatHero.h"
#include "battle/machine/CombatMachine.h"
#include "battle/wand/DragableUnit.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/game/IGameWiring.h"
#include "core/messaging/ObjectBag.h"
#include "engine/base/GameObject.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"
#include "run/controllers/StagePlayerSpawnController.h"
#include "run/roster/StageHero.h"
#include "run/shops/StageMachine.h"
#include "run/stage/Stage.h"
#include "support/DragCatchingWiring.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives placement through the real spawn controller while a wrapped wiring keeps the hand-over
// for the test. SetUp brings the game into a run; a Spawn...ToDrag call then fills `dragged` and
// `drop`, and DropAt positions the unit and fires `drop`. The tests read the result from the tips,
// the reset callback, the managers' counts and the grid. No frame runs between a drop and its
// checks in the first two tests, so a placement or refusal must take full effect inside the drop.
class PlacementScenario : public ::testing::Test {
protected:
    // Declared ahead of `run`, which takes its path, so the folder exists first and is destroyed
    // after the game has gone.
    engine::testing_support::TempFolder data;
    // The wiring built inside `run` keeps pointers to this and to `dragged`, so both must be
    // declared before `run` to outlive it.
    std::function<void()> drop;
    engine::Handle<DragableUnit> dragged;
    engine::testing_support::GameRun run{data.Path(), 9, [this](std::unique_ptr<IGameWiring> inner) {
                                             return std::make_unique<DragCatchingWiring>(std::move(inner),
                                                                                         &drop, &dragged);
                                         }};
    std::vector<std::string> tips;

    void SetUp() override {
        run.StartUntilUsable();
        Game::RegEvent(GameEvents::showTips,
                       [this](const AOT::Utls::ObjectBag& bag) { tips.push_back(bag.Data()); });
        Game::GetController<MainController>().StartWar(1, nullptr);
        run.engine.RunFrames(30);
        // Drops whatever tips the start of the run raised; the tests compare the whole list.
        tips.clear();
    }
    Stage& TheStage() { return Game::World().Stage(); }
    StagePlayerSpawnController& Spawner() { return Game::GetController<StagePlayerSpawnController>(); }
    // The finger is lifted over cell (x, y): the unit stands in that cell's middle, then the drop completes.
    void DropAt(engine::GameObject& unit, int x, int y) {
        const engine::Vec3 corner = Game::GridHandler().GetCellWorldPos(x, y, 0);
        unit.GetTransform().SetPosition({corner.x + 0.175f, corner.y + 0.175f, corner.z});
        ASSERT_TRUE(drop);
        // Taken out and cleared before the call, so a drop fires once: a second DropAt without a
        // new spawn stops at the assertion, and anything stored during the call is not wiped
        // afterwards.
        auto complete = std::move(drop);
        drop = nullptr;
        complete();
    }
};

TEST_F(PlacementScenario, HeroDropsOnFreeOccupiedAndOutsideCells) {
    struct Case {
        int x, y;
        bool placed;
    };
    // Order matters: the second case finds (5, 5) taken because the first one filled it. The last
    // three lie outside the grid, past either end of x or too far in y.
    const Case cases[] = {{5, 5, true}, {5, 5, false}, {12, 0, false}, {0, 25, false}, {-1, 3, false}};
    const int heroId = TheStage().StageHeroManager.StageHeroList().front()->HeroId();
    int placed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // A hero not yet on the field: the first drop places the first roster hero, the others try the
        // second.
        const int id = placed == 0 ? heroId : TheStage().StageHeroManager.StageHeroList()[1]->HeroId();
        int resets = 0;
        // The callback counts how often the spawn is handed back: once for a refused drop, not at
        // all for a placed one.
        Spawner().SpawnCombatHeroToDrag(id, 540, 960, [&] { ++resets; });
        ASSERT_TRUE(dragged);
        // The hero is searched for up the parents of the dragged object, while a machine sits on
        // the dragged object itself.
        CombatHero* unit = dragged->Owner().GetComponentInParent<CombatHero>();
        ASSERT_NE(unit, nullptr);
        tips.clear();
        DropAt(unit->Owner(), c.x, c.y);
        EXPECT_EQ(tips, (std::vector<std::string>{c.placed ? "21" : "20"}));
        EXPECT_EQ(resets, c.placed ? 0 : 1);
        placed += c.placed ? 1 : 0;
        EXPECT_EQ(TheStage().CombatHeroManager.Count(), placed);
        EXPECT_EQ(TheStage().StageHeroManager.GetStageHero(id)->StageCardStatus,
                  c.placed ? StageCardStatus::Battle : StageCardStatus::Idle);
        EXPECT_EQ(unit->Owner().IsDestroyed(), !c.placed);
    }
    EXPECT_FALSE(TheStage().GridCell.IsPlaceableCell(5, 5, 0));
}

TEST_F(PlacementScenario, AMachineIsPaidOnceAndOnlyWhenItIsSetIntoACell) {
    ::Stage& stage = TheStage();
    const StageMachine* freeOffer = nullptr;
    const StageMachine* paidOffer = nullptr;
    for (const auto& offer : stage.StageMachineManager.StageMachineList()) {
        if (offer->IsFree && !freeOffer)
            freeOffer = offer.get();
        else if (!offer->IsFree && !paidOffer)
            paidOffer = offer.get();
    }
    ASSERT_NE(freeOffer, nullptr);
    ASSERT_NE(paidOffer, nullptr);
    const int freeId = freeOffer->MachineBaseInfo.MachineId;
    const int paidId = paidOffer->MachineBaseInfo.MachineId;
    // Copied before any drop, so the expected charge stays fixed even when placing a machine
    // changes the offers.
    const int price = paidOffer->MachineBaseInfo.StagePrice;
    // At a price of zero the paid cases would pass without any charge being made.
    ASSERT_GT(price, 0);
    struct Case {
        const char* what;
        bool freeOne;
        int coins; // held before the drop
        int x, y;
        const char* tip;
        bool placed;
    };
    // With a price of 10, the first case starts at 27 coins and ends at 17; the second holds 9,
    // gets tip 24 and keeps them. The taken and outside cases hold 20, enough to pay, so their tip
    // 20 comes from the cell. (3, 3) is taken because the first case filled it.
    const Case cases[] = {
        {"paid, free cell", false, 2 * price + 7, 3, 3, "21", true},
        {"paid, one coin short", false, price - 1, 4, 3, "24", false},
        {"paid, taken cell", false, 2 * price, 3, 3, "20", false},
        {"paid, outside the grid", false, 2 * price, 12, 0, "20", false},
        {"the free offer, free cell", true, 5, 4, 3, "21", true},
    };
    int placed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the drop, since a refusal must leave the cell as it was: (4, 3) stays free
        // after the failed payment, (3, 3) stays taken.
        const bool cellWasFree = stage.GridCell.IsPlaceableCell(c.x, c.y, 0);
        // Set afresh for each case, so an earlier payment does not carry over.
        stage.StageCoinManager.CoinCount = c.coins;
        int resets = 0;
        Spawner().SpawnCombatMachineToDrag(c.freeOne ? freeId : paidId, 540, 960, [&] { ++resets; });
        ASSERT_TRUE(dragged);
        CombatMachine* unit = dragged->Owner().GetComponent<CombatMachine>();
        ASSERT_NE(unit, nullptr);
        tips.clear();
        DropAt(unit->Owner(), c.x, c.y);
        EXPECT_EQ(tips, (std::vector<std::string>{c.tip}));
        EXPECT_EQ(resets, c.placed ? 0 : 1);
        const int paid = c.placed && !c.freeOne ? price : 0;
        EXPECT_EQ(stage.StageCoinManager.CoinCount, c.coins - paid);
        placed += c.placed ? 1 : 0;
        EXPECT_EQ(stage.CombatMachineManager.Count(), placed);
        EXPECT_EQ(unit->Owner().IsDestroyed(), !c.placed);
        EXPECT_EQ(stage.GridCell.IsPlaceableCell(c.x, c.y, 0), cellWasFree && !c.placed);
    }
    // Placing the free offer ends it: every machine is at its table price again.
    for (const auto& offer : stage.StageMachineManager.StageMachineList())
        EXPECT_FALSE(offer->IsFree);
    EXPECT_GT(stage.StageMachineManager.GetStageMachine(freeId)->MachineBaseInfo.StagePrice, 0);
}

// Experience as a sum: the grade costs already paid plus what is held.
int TotalExp(const StageHero& hero) {
    // Held experience alone can fall when a grade is bought. If grade 0 cost 2, a gain of 3 from
    // nothing would show as grade 1 with 1 held, yet the sum still rises by 3.
    int total = hero.Exp;
    for (int grade = 0; grade < hero.Grade; ++grade)
        total += Game::ConfigSO().StageUpGradeDataSO.GetExp(grade);
    return total;
}

// Places three heroes side by side, starts the battle and kills the second between the first share
// and its own. The shares are handed out over several frames, so the list of receivers can change
// midway; the dead hero must get nothing and the third must still get its 3.
TEST_F(PlacementScenario, TheBattleStartExperienceSkipsAHeroThatDiesDuringTheWaits) {
    ::Stage& stage = TheStage();
    ASSERT_GE(stage.StageHeroManager.StageHeroList().size(), 3u);
    std::vector<int> ids;
    std::vector<CombatHero*> units;
    for (int i = 0; i < 3; ++i) {
        const int id = stage.StageHeroManager.StageHeroList()[static_cast<std::size_t>(i)]->HeroId();
        Spawner().SpawnCombatHeroToDrag(id, 540, 960, [] {});
        ASSERT_TRUE(dragged);
        CombatHero* unit = dragged->Owner().GetComponentInParent<CombatHero>();
        ASSERT_NE(unit, nullptr);
        DropAt(unit->Owner(), 2 + i, 2);
        ids.push_back(id);
        units.push_back(unit);
    }
    ASSERT_EQ(stage.CombatHeroManager.Count(), 3);
    // Baseline taken after the placements and before the battle starts, so the differences hold
    // just what the start gives.
    std::vector<int> before;
    for (int id : ids)
        before.push_back(TotalExp(*stage.StageHeroManager.GetStageHero(id)));

    Game::GetController<StageController>().StartBattle();
    run.engine.RunFrames(3); // the first hero's share is given, the second waits
    CombatHero& dying = *units[1];
    // The death is raised directly on the unit's event, which fixes its moment without depending
    // on monsters or damage.
    dying.OnDie.Raise(dying);
    run.engine.RunFrames(60); // a second of waits: every step has run

    // Goes through the roster by id rather than the field unit, because the roster entry still
    // answers after the unit has died.
    auto gained = [&](std::size_t i) {
        return TotalExp(*stage.StageHeroManager.GetStageHero(ids[i])) - before[i];
    };
    EXPECT_EQ(gained(0), 3);
    EXPECT_EQ(gained(1), 0);
    EXPECT_EQ(gained(2), 3);
    EXPECT_EQ(stage.CombatHeroManager.Count(), 2);
    EXPECT_EQ(stage.StageHeroManager.GetStageHero(ids[1])->StageCardStatus, StageCardStatus::Death);
}

} // namespace
