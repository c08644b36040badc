// Start-up of the built executable that must stop: a second game on the same data folder, and broken design
// data in an installed copy of the data (bin/hanwall beside share/hanwall). Skipped without the executable.
#include "app/DataDirLock.h"
#include "app/RunHanwall.h"
#include "support/Files.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::testing_support::TempFolder;

struct StartUpRun {
    int code = -1;
    std::string output;
};

// Runs the executable headless and copies its output into the result, so that the next run may use
// the same output file.
StartUpRun RunHanwall(const fs::path& exe, const fs::path& data, const fs::path& outputFile, int frames = 5) {
    StartUpRun run;
    run.code = app_test::RunProcess(
        exe, {"--headless", "--frames", std::to_string(frames), "--data-dir", data.string()}, outputFile,
        app_test::EnvironmentWithoutDisplay());
    run.output = engine::testing_support::ReadFile(outputFile);
    return run;
}

// The lock is taken in this process and the executable is started against it, so the refusal is
// tested between two real processes as well as within one.
TEST(HanwallStartUp, ASecondGameOnTheSameDataFolderExitsNamingIt) {
    const fs::path exe = app_test::HanwallBesideTests();
    if (exe.empty() || !fs::exists(exe))
        GTEST_SKIP() << "the hanwall executable is not beside the test binary";
    TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    {
        DataDirLock first(data); // the first game, in this process
        EXPECT_THROW(DataDirLock again(data), std::runtime_error) << "one lock per folder, also in-process";
        const StartUpRun second = RunHanwall(exe, data, folder.Path() / "out.txt");
        EXPECT_EQ(second.code, 1) << second.output;
        EXPECT_NE(second.output.find("another hanwall is using " + data.string()), std::string::npos)
            << second.output;
        EXPECT_FALSE(fs::exists(data / "save.json")) << "the second game touched the folder";
    }
    // The lock went with the block above. The same call on the same folder must now succeed, which
    // shows that the lock alone caused the refusal.
    const StartUpRun alone = RunHanwall(exe, data, folder.Path() / "out.txt");
    EXPECT_EQ(alone.code, 0) << alone.output;
}

// One way to damage the design data. The change receives the root of a copy, so the source tree
// stays as it is.
struct BrokenData {
    const char* name;
    std::function<void(const fs::path& share)> breakIt;
    const char* names; // the file or key the line names
};

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Changes the first occurrence only. A text that is not found throws, so a shipped file whose
// spelling has changed shows up as that and not as a run that starts unexpectedly.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = engine::testing_support::ReadFile(file);
    const auto at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error(file.string() + " has no " + from);
    text.replace(at, from.size(), to);
    Write(file, text);
}

// Each case gets a new copy of the data, damages it in one place and runs the program on it. The
// run must end with code 1 and a "Start-up failed: " line followed by the expected name, without
// reaching its frames.
TEST(HanwallStartUp, BrokenDesignDataEndsTheRunWithExitCodeOneAndOneLineNamingIt) {
    const fs::path exe = app_test::HanwallBesideTests();
    if (exe.empty() || !fs::exists(exe))
        GTEST_SKIP() << "the hanwall executable is not beside the test binary";
    const BrokenData cases[] = {
        {"a truncated design file", [](const fs::path& s) { Write(s / "design" / "HeroDataSO.json", "{"); },
         "HeroDataSO.json"},
        {"a design file replaced by a folder",
         [](const fs::path& s) {
             // The file goes first, since a folder cannot be created under a name that a file
             // holds.
             fs::remove(s / "design" / "Config.json");
             fs::create_directory(s / "design" / "Config.json");
         },
         "Config.json: is a folder"},
        {"a wrong type in scene.json",
         [](const fs::path& s) {
             Replace(s / "scene.json", "\"IsWildSpawner\": false", "\"IsWildSpawner\": 3");
         },
         "scene.json: MonsterSpawners.IsWildSpawner: must be true or false"},
        {"a negative starting coin count",
         [](const fs::path& s) {
             // Turns 10 into -5; the message has to give both the lower bound 0 and the value
             // found.
             Replace(s / "design" / "Config.json", "\"StageCoinInit\": 10", "\"StageCoinInit\": -5");
         },
         "Start-up failed: Config.json: StageCoinInit: must be at least 0, found -5"},
        {"a broken asset list", [](const fs::path& s) { Write(s / "assets.json", "["); }, "assets"},
    };
    TempFolder prefix;
    fs::create_directories(prefix.Path() / "bin");
    // Placed in bin beside share/hanwall so that the program takes the damaged copy as its data
    // instead of the source tree's.
    const fs::path copy = prefix.Path() / "bin" / "hanwall";
    std::error_code linked;
    // A hard link saves copying the executable but cannot cross file systems. When the temporary
    // folder lies on another one, the error code is set and a real copy is made.
    fs::create_hard_link(exe, copy, linked);
    if (linked)
        fs::copy_file(exe, copy);
    const fs::path share = prefix.Path() / "share" / "hanwall";
    const fs::path source = engine::testing_support::SourceDir() / "data";
    for (const BrokenData& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for each case, so that damage does not pile up from one case to the next.
        fs::remove_all(share);
        // The recursive copy creates share itself but not the folders above it.
        fs::create_directories(share.parent_path());
        fs::copy(source, share, fs::copy_options::recursive);
        c.breakIt(share);
        const fs::path data = prefix.Path() / "data";
        // A new player folder each time keeps files of the previous case out of this one.
        fs::remove_all(data);
        // The frame limit ends a run that gets past start-up after all; it would then print the
        // "Stopped after" line that the last check rules out.
        const StartUpRun run = RunHanwall(copy, data, prefix.Path() / "out.txt", 30);
        EXPECT_EQ(run.code, 1) << run.output;
        const auto line = run.output.find("Start-up failed: ");
        // Fatal, because the position is where the next search begins. Searching from there
        // ignores a file name printed before the failure line.
        ASSERT_NE(line, std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.names, line), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Stopped after"), std::string::npos) << "the scene ran on";
    }
}

} // namespace
