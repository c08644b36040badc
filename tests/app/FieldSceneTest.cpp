/*
 * Checks that building the battle field refuses a scene lacking one of the two kinds of spawn
 * point. Each test filters the shipped spawners into a temporary folder, builds from there and
 * looks for the counts in the exception's text.
 */
#include "app/FieldScene.h"

#include "core/game/GameRootFixture.h"
#include "data/ShippedData.h"
#include "engine/util/Random.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// The shipped data folder with its scene's spawn points filtered.
class FieldSceneTest : public gamecore_test::GameRootFixture {
protected:
    engine::testing_support::TempFolder folder;
    engine::Random random{3};

    // Returns the refusal's text, or an empty string when the field was built. Another type of
    // exception escapes and fails the test.
    std::string BuildError(bool keepNormal, bool keepWild) {
        const auto root = shipped::DataRoot();
        std::filesystem::copy_file(root / "assets.json", folder.Path() / "assets.json");
        std::filesystem::create_directory_symlink(root / "templates", folder.Path() / "templates");
        nlohmann::json scene = shipped::ReadJson("scene.json");
        auto& points = scene["MonsterSpawnerManager"]["MonsterSpawners"];
        // With keepNormal false and keepWild true, five normal points drop out and four wild ones
        // stay: "normal 0, wild 4".
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& point : points)
            if (point["IsWildSpawner"].get<bool>() ? keepWild : keepNormal)
                kept.push_back(point);
        points = kept;
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the build reads it.
        std::ofstream(folder.Path() / "scene.json") << scene.dump();
        try {
            AddBattleField(engine.ActiveScene(), *game, folder.Path(), random);
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(FieldSceneTest, ASceneWithoutANormalOrAWildSpawnPointIsRefused) {
    EXPECT_NE(BuildError(false, true).find("normal 0, wild 4"), std::string::npos);
}

TEST_F(FieldSceneTest, ASceneWithoutAWildSpawnPointIsRefused) {
    EXPECT_NE(BuildError(true, false).find("normal 5, wild 0"), std::string::npos);
}

} // namespace
