// Runs the built hanwall executable, found beside this test binary; skipped when it is not there.
#include "engine/util/NumberText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

class HanwallExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        exe = fs::read_symlink("/proc/self/exe", ec).parent_path() / "hanwall";
        if (ec || !fs::exists(exe))
            GTEST_SKIP() << "the hanwall executable is not beside the test binary";
        dir = fs::temp_directory_path() / ("hanwall-exe-test-" + engine::FormatInt(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty())
            fs::remove_all(dir);
    }

    // Runs hanwall with the arguments; its stdout and stderr go to `output`. Returns the exit code.
    int Run(const std::vector<std::string>& args) {
        fs::path out = dir / "output.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> all{exe.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // No display: the runs stay headless (and never open a window) wherever the tests run.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string_view v(*e);
            if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY="))
                env.emplace_back(v);
        }
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        output = Read(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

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
    fs::path data = dir / "nested" / "data";
    ASSERT_EQ(Run({"--headless", "--frames", "10", "--seed", "42", "--data-dir", data.string()}), 0) << output;
    std::string log = Read(data / "hanwall.log");
    EXPECT_NE(log.find("Random seed: 42"), std::string::npos) << log;
    EXPECT_NE(log.find("Stopped after 10 frames"), std::string::npos) << log;
}

TEST_F(HanwallExecutableTest, WithoutAWindowBackendItSaysItRunsHeadless) {
    ASSERT_EQ(Run({"--frames", "2", "--data-dir", (dir / "d").string()}), 0) << output;
    EXPECT_NE(output.find("running headless"), std::string::npos) << output;
}

TEST_F(HanwallExecutableTest, AScriptRunsToItsQuitAndABadScriptFailsNamingTheLine) {
    fs::path data = dir / "d";
    {
        std::ofstream(dir / "ok.txt") << "# two waits, then quit\nwait 3\nwait 2\nquit\nwait 100\n";
        std::ofstream(dir / "bad.txt") << "wait 3\njump 1\n";
    }
    ASSERT_EQ(Run({"--headless", "--data-dir", data.string(), "--script", (dir / "ok.txt").string()}), 0) << output;
    EXPECT_NE(output.find("Quit requested"), std::string::npos) << output;
    EXPECT_NE(output.find("Script done after 5 frames"), std::string::npos) << output;
    EXPECT_EQ(Run({"--headless", "--data-dir", data.string(), "--script", (dir / "bad.txt").string()}), 2);
    EXPECT_NE(output.find("bad.txt:2: "), std::string::npos) << output;
}

TEST_F(HanwallExecutableTest, BadOptionsFail) {
    EXPECT_NE(Run({"--frames", "-1"}), 0);
    EXPECT_NE(Run({"--no-such-option"}), 0);
    EXPECT_NE(Run({"--script", (dir / "missing.txt").string()}), 0);
    std::ofstream(dir / "s.txt") << "quit\n";
    EXPECT_NE(Run({"--script", (dir / "s.txt").string(), "--frames", "3"}), 0) << "--frames and --script together";
}

} // namespace
