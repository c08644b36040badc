/*
 * Times whole runs of the game as a child process and sets them against parsing the same design
 * data in this process. A first, unrecorded run fills a temporary data folder, and the measured
 * runs then start from it. Both figures are medians, published as counters together with their
 * ratio.
 */
#include "app/DataRoot.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it hands the child this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs the program to its end with output dropped; its wall time in seconds, or -1 when it failed.
double RunOnce(const std::vector<std::string>& args) {
    // The entries point into the strings of args, which must outlive the spawn. The list has to
    // end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a usable path.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The checks run left to right: waitpid is reached only if a child exists, and the exit code
    // is read only if it ended normally. A child killed by a signal counts as failed.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sorts its own copy. Fifteen samples give index 7, the eighth smallest; an even count gives the
// upper middle one. The list must not be empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Headless start-up of the game (one frame, on a data folder made by a first run) against a plain parse of
// the design data files it reads, both timed here; the ratio is the figure.
void BM_HeadlessStartUp(benchmark::State& state) {
    // The link names the running bench, so the game is found beside it whatever the working
    // directory.
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "hanwall";
    const fs::path dataDir =
        fs::temp_directory_path() / ("hanwall_bench_startup_" + std::to_string(getpid()));
    const std::vector<std::string> args = {game.string(), "--headless",     "--frames", "1",
                                           "--data-dir",  dataDir.string(), "--seed",   "1"};
    if (RunOnce(args) < 0) {
        state.SkipWithError("the game did not start headless (is hanwall built beside the bench?)");
        return;
    }
    // The texts are read into memory first, so the parse time holds no disk reads.
    std::vector<std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(GameDataRoot()))
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
    std::vector<double> starts, parses;
    for (auto _ : state) {
        starts.push_back(RunOnce(args));
        const auto start = Clock::now();
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
        parses.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    fs::remove_all(dataDir);
    const double startUp = Median(starts), parse = Median(parses);
    state.counters["startup_ms"] = 1e3 * startUp;
    state.counters["parse_ms"] = 1e3 * parse;
    state.counters["startup_over_parse"] = startUp / parse;
}
// A fixed, odd count makes each median an actual sample.
BENCHMARK(BM_HeadlessStartUp)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
