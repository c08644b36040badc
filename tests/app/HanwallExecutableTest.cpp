// Runs the built hanwall executable, found beside this test binary; skipped when it is not there.
#include "app/RunHanwall.h"
#include "engine/util/NumberText.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty scratch folder and a way to run the executable with its output
// captured.
class HanwallExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        exe = app_test::HanwallBesideTests();
        if (exe.empty() || !fs::exists(exe))
            GTEST_SKIP() << "the hanwall executable is not beside the test binary";
        // The process id keeps test binaries running at the same time apart; the removal below
        // clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("hanwall-exe-test-" + engine::FormatInt(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // TearDown runs even after a skipped SetUp, and then dir is still empty.
        if (!dir.empty())
            fs::remove_all(dir);
    }

    // Runs hanwall with the arguments; its stdout and stderr go to `output`. Returns the exit code.
    int Run(const std::vector<std::string>& args) {
        const fs::path out = dir / "output.txt";
        // No display: the runs stay headless (and never open a window) wherever the tests run.
        const int code = app_test::RunProcess(exe, args, out, app_test::EnvironmentWithoutDisplay());
        // Replaced by each call, so a test has to check one run's output before it starts the
        // next.
        output = Read(out);
        return code;
    }
    static std::string Read(const fs::path& file) { return engine::testing_support::ReadFile(file); }

    fs::path exe;
    fs::path dir;
    std::string output;
};

TEST_F(HanwallExecutableTest, HelpListsTheOptions) {
    ASSERT_EQ(Run({"--help"}), 0) << output;
    for (const char* option : {"--data-dir", "--headless", "--frames", "--seed", "--script"})
        EXPECT_NE(output.find(option), std::string::npos) << option;
}

TEST_F(HanwallExecutableTest, HeadlessRunMakesTheDataFolderLogsTheSeedAndExitsCleanly) {
    // Neither "nested" nor "data" exists yet, so the program has to create both levels itself.
    fs::path data = dir / "nested" / "data";
    ASSERT_EQ(Run({"--headless", "--frames", "10", "--seed", "42", "--data-dir", data.string()}), 0)
        << output;
    std::string log = Read(data / "hanwall.log");
    EXPECT_NE(log.find("Random seed: 42"), std::string::npos) << log;
    EXPECT_NE(log.find("Stopped after 10 frames"), std::string::npos) << log;
}

TEST_F(HanwallExecutableTest, WithoutAWindowBackendItSaysItRunsHeadless) {
    // The --headless option is left out on purpose of the check: with no display in the
    // environment the program must fall back by itself and say so.
    ASSERT_EQ(Run({"--frames", "2", "--data-dir", (dir / "d").string()}), 0) << output;
    EXPECT_NE(output.find("running headless"), std::string::npos) << output;
}

TEST_F(HanwallExecutableTest, AScriptRunsToItsQuitAndABadScriptFailsNamingTheLine) {
    fs::path data = dir / "d";
    {
        // The waits add up to 3 + 2 = 5 frames, the number expected in the output. The "wait 100"
        // after the quit must not be reached.
        std::ofstream(dir / "ok.txt") << "# two waits, then quit\nwait 3\nwait 2\nquit\nwait 100\n";
        std::ofstream(dir / "bad.txt") << "wait 3\njump 1\n";
    }
    ASSERT_EQ(Run({"--headless", "--data-dir", data.string(), "--script", (dir / "ok.txt").string()}), 0)
        << output;
    EXPECT_NE(output.find("Quit requested"), std::string::npos) << output;
    EXPECT_NE(output.find("Script done after 5 frames"), std::string::npos) << output;
    // The first line is valid and the second holds the unknown "jump", hence the 2 in "bad.txt:2:
    // ". The exit code is 2 as well, but that is the code for a bad script and not the line.
    EXPECT_EQ(Run({"--headless", "--data-dir", data.string(), "--script", (dir / "bad.txt").string()}), 2);
    EXPECT_NE(output.find("bad.txt:2: "), std::string::npos) << output;
}

// One fault per call: a negative count, an unknown option, a script that does not exist, and two
// options that exclude each other. Just a nonzero code is required, not a particular one.
TEST_F(HanwallExecutableTest, BadOptionsFail) {
    EXPECT_NE(Run({"--frames", "-1"}), 0);
    EXPECT_NE(Run({"--no-such-option"}), 0);
    EXPECT_NE(Run({"--script", (dir / "missing.txt").string()}), 0);
    // A valid script that does exist, so the failure can come only from its pairing with --frames.
    std::ofstream(dir / "s.txt") << "quit\n";
    EXPECT_NE(Run({"--script", (dir / "s.txt").string(), "--frames", "3"}), 0)
        << "--frames and --script together";
}

} // namespace
