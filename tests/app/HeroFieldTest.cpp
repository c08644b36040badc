/*
 * Builds the hero side of the battle from a changed scene.json and checks which grids stop
 * start-up. BuildError() applies a test's change, writes the scene into a temporary folder, loads
 * the unit templates and builds the field with them. The tests compare the returned text exactly,
 * or look at the grid that a successful build left in the game.
 */
#include "app/HeroField.h"

#include "app/GameTemplates.h"
#include "battle/grid/GridHandler.h"
#include "core/game/GameRootFixture.h"
#include "data/ShippedData.h"
#include "engine/base/GameObject.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/util/Random.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The hero side of the game scene from a copy of the shipped scene.json with one value changed.
class HeroFieldTest : public gamecore_test::GameRootFixture {
protected:
    engine::testing_support::TempFolder folder;
    // The fixed seed makes each test start from the same random sequence.
    engine::Random random{3};

    // The start-up failure's text; empty when the field was built.
    std::string BuildError(const std::function<void(nlohmann::json&)>& change) {
        const auto root = shipped::DataRoot();
        nlohmann::json scene = shipped::ReadJson("scene.json");
        change(scene);
        // Opening truncates the file, so repeated calls within one test each write a whole new
        // scene; the unnamed stream is closed before the build reads it.
        std::ofstream(folder.Path() / "scene.json") << scene.dump();
        engine::GameObject& object = engine.ActiveScene().Create("Templates");
        auto& templates = object.AddComponent<GameTemplates>(
            root / "templates",
            engine::SpriteCatalog::FromAssetsJson(engine::testing_support::ReadFile(root / "assets.json")));
        templates.LoadUnitTemplates();
        try {
            AddHeroField(engine.ActiveScene(), *game, folder.Path(), templates, random);
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(HeroFieldTest, AGridTooSmallOrWhosePlacementPointsLeaveTheirCellsStopsStartUp) {
    struct Case {
        const char* name;
        nlohmann::json gridSize;
        nlohmann::json cellSize;
        const char* error;
    };
    // The first two cases each miss the 12 x 25 minimum by one, 11 columns or 24 rows, with the
    // other number just met. The last keeps the minimum and shrinks the cells from 0.35 to 0.15,
    // so the size check passes and the placement check is the one that refuses.
    const Case cases[] = {
        {"too few columns",
         {11, 25},
         {0.35, 0.35},
         "scene.json: GridHandler.GridSize 11 x 25 is below 12 x 25"},
        {"too few rows", {12, 24}, {0.35, 0.35}, "scene.json: GridHandler.GridSize 12 x 24 is below 12 x 25"},
        {"not two numbers", {12}, {0.35, 0.35}, "scene.json: GridHandler.GridSize is not [columns, rows]"},
        {"cells smaller than the unit's offset",
         {12, 25},
         {0.15, 0.15},
         "scene.json: GridHandler.CellSize puts the placement point of cell (0, 0) outside its cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildError([&c](nlohmann::json& scene) {
                      scene["GridHandler"]["GridSize"] = c.gridSize;
                      scene["GridHandler"]["CellSize"] = c.cellSize;
                  }),
                  c.error);
    }
}

// One more than the minimum in each direction. Reading 13 and 26 back shows that the grid is not
// cut to 12 x 25.
TEST_F(HeroFieldTest, ALargerGridIsTakenWhole) {
    EXPECT_EQ(BuildError([](nlohmann::json& scene) { scene["GridHandler"]["GridSize"] = {13, 26}; }), "");
    // Fatal, because the grid is dereferenced next.
    ASSERT_NE(game->gridHandler.Get(), nullptr);
    EXPECT_EQ(game->gridHandler->GridSize[0], 13);
    EXPECT_EQ(game->gridHandler->GridSize[1], 26);
}

} // namespace
