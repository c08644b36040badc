// The real game's screens and the heavy wave: what the layout refresh leaves after each step is exactly what
// laying every canvas out again from scratch gives.
#include "app/HeavyWave.h"
#include "engine/base/Engine.h"
#include "engine/driver/UiDriver.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// The drawing as the refresh leaves it, then after every canvas is laid out again from scratch.
std::pair<std::string, std::string> IncrementalAndWhole(engine::Engine& engine) {
    engine::UiSystem& ui = engine::UiSystem::Install(engine);
    ui.RefreshLayout();
    std::string incremental = engine::FormatDrawList(ui.BuildDrawList());
    ui.InvalidateLayout();
    ui.RefreshLayout();
    return {std::move(incremental), engine::FormatDrawList(ui.BuildDrawList())};
}

TEST(LayoutRefreshScenario, EveryTabAndTheBattlePageMatchAWholeLayout) {
    engine::testing_support::TempFolder data;
    engine::testing_support::GameRun run(data.Path(), 7);
    run.StartUntilUsable();
    for (const char* tab :
         {"ui_bottom/btn_hero", "ui_bottom/btn_chest", "ui_bottom/btn_setting", "ui_bottom/btn_rank",
          "ui_bottom/btn_main", "page_main/btn_stage", "page_main/btn_startStage"}) {
        SCOPED_TRACE(tab);
        run.driver->Click(tab);
        run.engine.RunUntil([&] { return !run.driver->IsActive("page_networkRequest"); }, 600);
        run.driver->RunFrames(2);
        auto [incremental, whole] = IncrementalAndWhole(run.engine);
        EXPECT_FALSE(incremental.empty());
        EXPECT_EQ(incremental, whole);
    }
    EXPECT_TRUE(run.driver->IsActive("page_war"));
}

TEST(LayoutRefreshScenario, TheHeavyWaveMatchesAWholeLayoutWhileItFights) {
    engine::testing_support::TempFolder data;
    HeavyWaveGame game(data.Path(), 7);
    for (int step = 0; step < 3; ++step) { // figures come and go, monsters yell, units march
        SCOPED_TRACE(step);
        game.Engine().RunFrames(20);
        auto [incremental, whole] = IncrementalAndWhole(game.Engine());
        EXPECT_NE(incremental.find("Monster"), std::string::npos);
        EXPECT_EQ(incremental, whole);
    }
}

} // namespace
