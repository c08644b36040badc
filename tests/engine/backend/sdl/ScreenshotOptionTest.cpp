// `hanwall --screenshot`: the executable beside this test binary writes the frame as a PNG, headless.
#ifdef HANWALL_HAS_SDL

#include "engine/backend/sdl/Png.h"
#include "engine/util/NumberText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs hanwall with the arguments, its output to a file in `dir`; returns the exit code.
int RunHanwall(const fs::path& dir, std::vector<std::string> args) {
    fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "hanwall";
    args.insert(args.begin(), exe.string());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    char* envp[] = {nullptr}; // no display, no settings from the caller's shell
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    fs::path out = dir / "output.txt";
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    for (const Case& c : {Case{"frames", {"--frames", "3"}}, Case{"script", {"--script", (dir / "run.txt").string()}}}) {
        SCOPED_TRACE(c.name);
        fs::path shot = dir / (std::string(c.name) + ".png");
        std::vector<std::string> args{"--data-dir", (dir / "data").string(), "--screenshot", shot.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(RunHanwall(dir, args), 0);
        RgbaImage image = ReadPngFile(shot);
        EXPECT_EQ(image.width, 1080);
        EXPECT_EQ(image.height, 1920);
    }
    EXPECT_NE(RunHanwall(dir, {"--data-dir", (dir / "data").string(), "--screenshot", (dir / "no/such/dir.png").string()}), 0);
    fs::remove_all(dir);
}

} // namespace
} // namespace engine

#endif
