// The prepare bar on the real game scene: a hero card pulled up with the pointer makes its hero's unit under
// the finger; the wand's hand-over is caught so the test decides where the finger was lifted.
#include "battle/grid/GridHandler.h"
#include "battle/hero/CombatHero.h"
#include "battle/wand/DragableUnit.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/game/IGameWiring.h"
#include "core/messaging/ObjectBag.h"
#include "engine/base/GameObject.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/stage/Stage.h"
#include "support/DragCatchingWiring.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PrepareBarField : public ::testing::Test {
protected:
    engine::testing_support::TempFolder data;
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
        Game::GetController<MainController>().StartWar(1, [this] { run.Pages().ToPageWar(); });
        run.engine.RunUntil([this] { return !run.driver->IsActive("page_networkRequest"); }, 600);
        ASSERT_TRUE(run.driver->IsActive("page_war/view_prepare"));
        tips.clear();
    }

    Stage& TheStage() { return Game::World().Stage(); }
    static constexpr const char* kFirstCard = "page_war/view_prepare//prefab_stageHero[0]";
    // The finger pulls the first card up by 300 units.
    void PullFirstCardUp() {
        const engine::Vec2 from = run.driver->CenterOf(kFirstCard);
        run.driver->Drag(from, {from.x, from.y + 300});
    }
    // The finger is lifted over cell (x, y).
    void DropAt(int x, int y) {
        ASSERT_TRUE(drop);
        CombatHero* unit = dragged->Owner().GetComponentInParent<CombatHero>();
        ASSERT_NE(unit, nullptr);
        const engine::Vec3 corner = Game::GridHandler().GetCellWorldPos(x, y, 0);
        unit->Owner().GetTransform().SetPosition({corner.x + 0.175f, corner.y + 0.175f, corner.z});
        auto complete = std::move(drop);
        drop = nullptr;
        complete();
    }
};

TEST_F(PrepareBarField, AHeroPulledUpIsPlacedOrItsCardIsFreedAgain) {
    const int heroId = TheStage().StageHeroManager.StageHeroList().front()->HeroId();
    EXPECT_EQ(run.driver->ReadText(std::string(kFirstCard) + "//text_cardName"),
              TheStage().StageHeroManager.GetStageHero(heroId)->HeroBaseInfo.Name);
    EXPECT_TRUE(run.driver->IsActive("page_war/view_prepare/view_shoppingEntry"));
    PullFirstCardUp();
    ASSERT_TRUE(drop) << "no unit was made";
    EXPECT_FALSE(run.driver->IsActive("page_war/view_prepare/view_shoppingEntry")) << "the shop collapses";
    DropAt(12, 0); // outside the grid: refused, the card is free again
    EXPECT_EQ(tips, std::vector<std::string>{"20"});
    EXPECT_EQ(TheStage().CombatHeroManager.Count(), 0);

    tips.clear();
    PullFirstCardUp();
    DropAt(5, 5);
    EXPECT_EQ(tips, std::vector<std::string>{"21"});
    EXPECT_EQ(TheStage().CombatHeroManager.Count(), 1);
    EXPECT_EQ(TheStage().StageHeroManager.GetStageHero(heroId)->StageCardStatus, StageCardStatus::Battle);
    // The status change rebuilt the list: the card shows the battle badge and spawns nothing more.
    run.driver->RunFrames(1);
    EXPECT_TRUE(run.driver->IsActiveSelf(std::string(kFirstCard) + "//status_battle"));
    PullFirstCardUp();
    EXPECT_FALSE(drop) << "a hero on the field spawns nothing more";
}

} // namespace
