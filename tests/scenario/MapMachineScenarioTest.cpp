// Map machines on the real game scene: a group run's random ones over every cell of the occupancy map, and a
// story map's array laid over the cells in the grid's row-major order, zeros left empty.
#include "battle/grid/GridHandler.h"
#include "battle/machine/CombatMachine.h"
#include "battle/wand/DragableUnit.h"
#include "core/game/Game.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/stage/Stage.h"
#include "support/Files.h"
#include "support/GameRun.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFirst = 11;  // a map machine of the shipped table
constexpr int kSecond = 12; // another

// A copy of the shipped data/ where every cell draws a map machine in a group run, and every story map
// names kFirst at (1,0) and kSecond at (0,1) on a 12-column grid, zeros elsewhere.
fs::path MapData(const fs::path& folder) {
    const fs::path root = folder / "data";
    fs::copy(engine::testing_support::SourceDir() / "data", root, fs::copy_options::recursive);
    auto edit = [&](const char* file, auto change) {
        const fs::path path = root / "design" / file;
        nlohmann::ordered_json value = nlohmann::ordered_json::parse(engine::testing_support::ReadFile(path));
        change(value);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << value.dump(1);
    };
    edit("Config.json", [](nlohmann::ordered_json& config) { config["PerCellHasMapMachinePro"] = 100; });
    edit("MapMachineDataSO.json", [](nlohmann::ordered_json& maps) {
        std::vector<int> cells(13, 0);
        cells[1] = kFirst;
        cells[12] = kSecond;
        for (auto& row : maps["datas"])
            row["CombatMachineIdArray"] = cells;
    });
    return root;
}

class MapMachineScenario : public ::testing::Test {
protected:
    engine::testing_support::TempFolder data;
    engine::testing_support::GameRun run{data.Path(), 5};

    void SetUp() override {
        run.dataRoot = MapData(data.Path());
        run.StartUntilUsable();
        ASSERT_TRUE(Game::Instance().StartUpDone());
    }
    ::Stage& TheStage() { return Game::World().Stage(); }
    static engine::CellCoord CellOf(const CombatMachine& machine) {
        return Game::GridHandler().GetCell(machine.Owner().GetTransform().Position());
    }
};

TEST_F(MapMachineScenario, AGroupRunAtACertainChanceFillsEveryCellOfTheMap) {
    Game::GetController<MainController>().StartWar(1, nullptr);
    run.engine.RunFrames(5);
    ::Stage& stage = TheStage();
    const std::vector<GridCell::Entry> cells = stage.GridCell.GridCells();
    ASSERT_FALSE(cells.empty());
    const std::vector<CombatMachine*> machines = stage.CombatMachineManager.MapCombatMachineList();
    ASSERT_EQ(machines.size(), cells.size());
    EXPECT_EQ(stage.CombatMachineManager.Count(), 0); // map machines are not the player's
    std::set<std::pair<int, int>> taken;
    for (const CombatMachine* machine : machines) {
        const engine::CellCoord cell = CellOf(*machine);
        taken.insert({cell.x, cell.y});
        EXPECT_TRUE(machine->IsInstalled);
    }
    EXPECT_EQ(taken.size(), cells.size()); // one machine per cell
    for (const GridCell::Entry& entry : cells)
        EXPECT_FALSE(stage.GridCell.IsPlaceableCell(entry.cell)) << entry.cell.x << "," << entry.cell.y;
}

TEST_F(MapMachineScenario, AStoryMapSetsItsMachinesInRowMajorOrderAndSkipsZeros) {
    TheStage().StageTypeManager.stageType = StageType::StoryStage;
    Game::GetController<MainController>().StartWar(1, nullptr);
    run.engine.RunFrames(5);
    ::Stage& stage = TheStage();
    const std::vector<CombatMachine*> machines = stage.CombatMachineManager.MapCombatMachineList();
    ASSERT_EQ(machines.size(), 2u);
    EXPECT_EQ(machines[0]->MachineBaseInfo.MachineId, kFirst);
    EXPECT_EQ(CellOf(*machines[0]), (engine::CellCoord{1, 0, 0}));
    EXPECT_EQ(machines[1]->MachineBaseInfo.MachineId, kSecond);
    EXPECT_EQ(CellOf(*machines[1]), (engine::CellCoord{0, 1, 0}));
    EXPECT_TRUE(stage.GridCell.IsPlaceableCell(0, 0, 0)); // a zero
    EXPECT_FALSE(stage.GridCell.IsPlaceableCell(1, 0, 0));
    EXPECT_FALSE(stage.GridCell.IsPlaceableCell(0, 1, 0));
}

} // namespace
