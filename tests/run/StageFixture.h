/*
 * Builds a playable run on top of RunFixture: SetUp creates the scene components, registers them
 * on the game root, then makes the Stage from them and hands it to the World. MakeStage reads the
 * grid's map and the wall and energy bar pointers, so it must follow MakeSceneParts. A test then
 * enters a run with BeginPlainRun or a battle with BeginPlainBattle, and lets time pass with
 * Advance.
 */
#pragma once

#include "battle/grid/GridHandler.h"
#include "battle/wall/GreatWall.h"
#include "battle/wave/StageHandler.h"
#include "engine/grid/Grid.h"
#include "profile/controller/PlayerDataController.h"
#include "run/RunFixture.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"
#include "run/resources/EnergyBarManager.h"
#include "run/stage/Stage.h"
#include "run/stage/StageFieldRun.h"

#include <memory>

namespace run_test {

// A run state in a game root: the scene's wall, wave driver, 12 x 25 grid and energy bar, the Stage handed to
// the World, and the controllers on the fixture's transaction.
class StageFixture : public RunFixture {
protected:
    ::GreatWall* wall = nullptr;
    ::StageHandler* stageHandler = nullptr;
    ::GridHandler* grid = nullptr;
    ::EnergyBarManager* energyBar = nullptr;

    void SetUp() override {
        RunFixture::SetUp();
        MakeSceneParts();
        MakeStage();
    }

    void MakeSceneParts() {
        engine::Scene& scene = engine.ActiveScene();
        wall = &scene.Create("GreatWall").AddComponent<::GreatWall>(random.Fork());
        game->greatWall = wall;
        stageHandler = &scene.Create("StageHandler").AddComponent<::StageHandler>();
        game->stageHandler = stageHandler;
        engine::GameObject& gridObject = scene.Create("GridHandler");
        auto& layout = gridObject.AddComponent<engine::Grid>(engine::Vec2{0.35f, 0.35f});
        grid = &gridObject.AddComponent<::GridHandler>();
        // The layout is assigned before Init; MakeStage relies on the map that GridMap gives after
        // it.
        grid->_grid = &layout;
        grid->Init();
        game->gridHandler = grid;
        energyBar = &scene.Create("EnergyBarManager").AddComponent<::EnergyBarManager>(10, 1.0f);
        game->energyBarManager = energyBar;
    }

    void MakeStage() {
        std::vector<engine::CellCoord> cells;
        for (const auto& [cell, marker] : grid->GridMap())
            cells.push_back(cell);
        Game::World().SetStage(
            MakeOwned<::Stage>(StageServices{random, [this]() -> IProfileTransaction& { return transaction; },
                                             wall, energyBar, std::move(cells)}));
        stageHandler->SetRun(std::make_unique<StageFieldRun>([]() -> ::World& { return Game::World(); }));
    }

public:
    ::Stage& stage() { return Game::World().Stage(); }

protected:
    // Members are constructed before SetUp runs, when the Stage has not been made yet, so the
    // controllers take callables and look up the World and the transaction at the time of use.
    MainController mainController{[]() -> ::World& { return Game::World(); },
                                  [this]() -> IProfileTransaction& { return transaction; }};
    StageController stageController{[]() -> ::World& { return Game::World(); }};

    // A run in Prepare without the run start's draws: wall, counter, coins and experience as a start sets
    // them.
    void BeginPlainRun(int groupId = 1) {
        stage().StageIndexCounter.SetGroupId(groupId);
        stage().StageIndexCounter.Reset();
        stage().StageCoinManager.Reset();
        stage().StageExpManager.Reset();
        stage().ResetGreatWall();
        stage().BeginRun();
        Game::SetGameMode(GameModes::Prepare);
    }
    void BeginPlainBattle() {
        BeginPlainRun();
        // A failed ASSERT leaves this helper but not the calling test, and the mode then stays
        // Prepare.
        ASSERT_TRUE(stage().BeginBattle());
        Game::SetGameMode(GameModes::Playing);
    }
    // Scaled time passes (frames of 1/60 s).
    void Advance(double seconds) {
        // A started frame counts in full: 0.16 s is 9.6 frames and runs 10 ticks.
        for (double t = 0; t < seconds; t += 1.0 / 60)
            engine.Tick(1.0 / 60);
    }
};

} // namespace run_test
