// Each script of tests/ui/golden/ played on the real game, its last frame drawn at 540 x 960 and compared
// with the PNG beside it (a channel tolerance and a few differing pixels allowed, for font drift).
// HANWALL_UPDATE_GOLDEN=1 writes the images instead. "# config <key> <value>" header lines play the script on
// a copy of data/ with those Config values.
#ifdef HANWALL_HAS_SDL

#include "app/GameScriptVerbs.h"
#include "engine/backend/sdl/Placeholder.h"
#include "engine/backend/sdl/Png.h"
#include "engine/backend/sdl/RenderAssets.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/driver/ScriptRunner.h"
#include "support/Files.h"
#include "support/GameRun.h"
#include "support/ScriptHeaders.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds the scripts, which Screens() lists, and the images written or compared under the same
// stems.
const fs::path kGolden = engine::testing_support::SourceDir() / "tests/ui/golden";

std::vector<std::string> Screens() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kGolden))
        if (entry.path().extension() == ".txt")
            names.push_back(entry.path().stem().string());
    // directory_iterator gives entries in no fixed order, so sorting keeps the order of the tests
    // the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

// Counts pixels rather than channels: the first of the three colour channels beyond the tolerance
// counts the pixel and ends its loop. The fourth entry is not compared. With tolerance 24, values
// 100 and 124 match and 100 and 125 differ. The walk is bounded by the size of a alone, so both
// images must have the same dimensions.
int DifferingPixels(const engine::RgbaImage& a, const engine::RgbaImage& b, int tolerance) {
    int differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > tolerance) {
                ++differing;
                break;
            }
    return differing;
}

class GoldenScreen : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenScreen, MatchesItsImage) {
    ASSERT_TRUE(fs::exists(engine::kDefaultFontPath)) << "install fonts-wqy-microhei";
    const fs::path script = kGolden / (GetParam() + ".txt");
    const std::vector<std::string> config =
        engine::testing_support::Headers(engine::testing_support::ReadFile(script), "config");
    // Both folders are declared before run, so they are destroyed after it and outlast the game
    // that uses them.
    engine::testing_support::TempFolder data;
    engine::testing_support::TempFolder design;
    engine::testing_support::GameRun run(data.Path(), 7);
    // Without config headers the run keeps its default dataRoot. The changed copy has to be set
    // before Start.
    if (!config.empty())
        run.dataRoot = engine::testing_support::DataWithConfig(config, design.Path() / "data");
    run.Start();
    GameScriptVerbs verbs(*run.services);
    engine::ScriptOptions options;
    options.extension = &verbs;
    std::string error;
    // A script that fails ends the test here, so update mode cannot write a golden image from a
    // half-played game.
    ASSERT_TRUE(engine::RunScript(run.engine, script, error, options)) << error;
    engine::RenderAssets assets;
    assets.labels = engine::AssetLabels::FromFile(engine::testing_support::SourceDir() / "data/assets.json");
    const engine::RgbaImage actual = engine::CaptureFrame(run.engine, 540, 960, assets);

    const fs::path golden = kGolden / (GetParam() + ".png");
    // The variable's presence is what counts, so the value 0 also writes. GTEST_SKIP leaves the
    // test, which is then reported as skipped instead of passed.
    if (std::getenv("HANWALL_UPDATE_GOLDEN")) {
        engine::WritePngFile(golden, actual);
        GTEST_SKIP() << "golden image written: " << golden;
    }
    ASSERT_TRUE(fs::exists(golden)) << "no golden image; run once with HANWALL_UPDATE_GOLDEN=1 to write it";
    const engine::RgbaImage expected = engine::ReadPngFile(golden);
    // Equal sizes are a precondition of DifferingPixels, hence ASSERT and not EXPECT.
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    const int differing = DifferingPixels(actual, expected, 24);
    // Integer division: 540 * 960 / 500 is 1036, so 1036 differing pixels still pass and 1037
    // fail.
    if (differing > actual.width * actual.height / 500) {
        const fs::path written = fs::path(::testing::TempDir()) / (GetParam() + ".actual.png");
        engine::WritePngFile(written, actual);
        FAIL() << differing << " pixels differ from " << golden << "; this frame is in " << written;
    }
}

// The script's stem becomes the test's name. GoogleTest accepts letters, digits and underscores
// there, so a script called "main-page.txt" would be refused.
INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreen, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace

#endif
