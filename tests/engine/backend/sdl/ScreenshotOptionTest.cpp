// `hanwall --screenshot`: the executable beside this test binary writes the frame as a PNG, headless.
#ifdef HANWALL_HAS_SDL

#include "app/RunHanwall.h"
#include "engine/backend/sdl/Png.h"
#include "engine/util/NumberText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs hanwall with the arguments, its output to a file in `dir`; returns the exit code.
int RunHanwall(const fs::path& dir, const std::vector<std::string>& args) {
    // An empty environment: no display, no settings from the caller's shell.
    return app_test::RunProcess(app_test::HanwallBesideTests(), args, dir / "output.txt", {});
}

TEST(ScreenshotOptionTest, HanwallWritesTheFrameAsAPngAfterItsFramesOrScript) {
    fs::path dir = fs::path(::testing::TempDir()) / ("hanwall-shot-" + FormatInt(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "run.txt") << "wait 2\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    for (const Case& c :
         {Case{"frames", {"--frames", "3"}}, Case{"script", {"--script", (dir / "run.txt").string()}}}) {
        SCOPED_TRACE(c.name);
        fs::path shot = dir / (std::string(c.name) + ".png");
        std::vector<std::string> args{"--data-dir", (dir / "data").string(), "--screenshot", shot.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(RunHanwall(dir, args), 0);
        RgbaImage image = ReadPngFile(shot);
        EXPECT_EQ(image.width, 1080);
        EXPECT_EQ(image.height, 1920);
    }
    EXPECT_NE(RunHanwall(dir, {"--data-dir", (dir / "data").string(), "--screenshot",
                               (dir / "no/such/dir.png").string()}),
              0);
    fs::remove_all(dir);
}

} // namespace
} // namespace engine

#endif
