// A profile transaction on the real game scene, stand-in and disk: how long the call holds the frame, and
// the slowest frame while the transaction's disk work (save.json, the cloud record's commits) runs.
#include "app/DataRoot.h"
#include "app/GameScene.h"
#include "app/GameServices.h"
#include "core/game/Game.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/SceneManager.h"
#include "platform/login/PlatformSDK.h"
#include "platform/saves/GameSaves.h"
#include "profile/wealth/WealthYuanBao.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "sdk/backend/StandinBackendKit.h"
#include "sdk/standin/Standin.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// This thread's CPU time: on a loaded machine a frame's wall time also holds the time the scheduler gave
// other processes, which is not the transaction's work.
double ThreadCpuMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Joins both parts in microseconds: 2 s and 500,000 ns give 2,000,500.
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// The game scene on a fresh data folder, its save pulled (a new player, pushed).
struct LoadedGame {
    LoadedGame() {
        // mkdtemp overwrites the XXXXXX in place with a unique suffix, so the pattern must be a
        // writable string, and it holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "hanwall-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        engine.AddSystem<engine::App>(engine::FramePhase::Present, folder);
        services = std::make_unique<GameServices>(
            engine, GameServicesSettings{.dataDir = folder, .seed = 7, .clock = nullptr, .diskThread = true});
        // Signed in as the login scene would have done.
        services->Standin().Backend().BindUser(sdk::StandinBackendKit::MakeUser("bench-union", "本地玩家"));
        // CurrentUser is dereferenced here, so BindUser has to come first.
        PlatformSDK::SetBackendUser(*services->Standin().Backend().CurrentUser());
        // An empty scene, so the name "Login" is registered without building anything for it.
        engine.GetScenes().Register("Login", [](engine::Scene&) {});
        // The builder captures this and reads services when it runs, so the services must exist
        // before the scene is loaded.
        engine.GetScenes().Register("Game", [this](engine::Scene& scene) {
            BuildGameScene(scene, GameSceneOptions{.dataRoot = GameDataRoot(),
                                                   .services = services.get(),
                                                   .random = nullptr,
                                                   .makeWiring = {}});
        });
        engine.GetScenes().LoadScene("Game");
        // Ticks until the game exists, its save is loaded and no transaction is pending.
        // TryInstance is tested first, so the saves are not asked for before there is a game.
        engine.RunUntil(
            [] {
                return Game::TryInstance() && Game::GameSaves().IsSaveLoaded() &&
                       Game::GameSaves().PendingTransactions() == 0;
            },
            600);
        engine.RunFrames(60); // the new player's push settles
    }
    ~LoadedGame() {
        // The services go first, while the engine they were built on is alive and before their
        // data folder is deleted.
        services.reset();
        std::error_code ignored;
        // The error_code overload reports a failed removal through its argument instead of
        // throwing out of the destructor.
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    engine::Engine engine;
    std::unique_ptr<GameServices> services;
};

// Each iteration starts one transaction, measures how long the call itself takes, then ticks the
// engine until the result callback fires, keeping the slowest frame. The game is loaded once, so
// the iterations share one profile and its balance carries over.
void BM_ProfileTransaction(benchmark::State& state) {
    LoadedGame game;
    double callTotal = 0;
    double callMax = 0;
    double frameMax = 0;
    double frameCpuMax = 0;
    double callCpuMax = 0;
    std::int64_t transactions = 0;
    for (auto _ : state) {
        // The callback writes both flags by reference, so they have to outlive it; the loop on
        // done below keeps the iteration open until the result arrives.
        bool done = false;
        bool ok = false;
        const auto start = Clock::now();
        const double callCpuStart = ThreadCpuMicroseconds();
        Game::GameSaves().BackupAndPush([] { Game::World().PlayerData().WealthYuanBao().AddYuanBao(1); },
                                        [&](bool result) {
                                            done = true;
                                            ok = result;
                                        });
        // Taken as soon as BackupAndPush returns, so it covers only the time the caller was held,
        // not the wait for the result.
        const double call = MicrosecondsSince(start);
        callCpuMax = std::max(callCpuMax, ThreadCpuMicroseconds() - callCpuStart);
        callTotal += call;
        callMax = std::max(callMax, call);
        // If the callback has already run inside the call, no frame is ticked or measured for this
        // transaction.
        while (!done) {
            const auto frame = Clock::now();
            const double frameCpu = ThreadCpuMicroseconds();
            game.engine.Tick();
            frameMax = std::max(frameMax, MicrosecondsSince(frame));
            frameCpuMax = std::max(frameCpuMax, ThreadCpuMicroseconds() - frameCpu);
            // In microseconds and counted from before the call, so a result that never arrives
            // ends the wait after 20 s.
            if (MicrosecondsSince(start) > 20e6)
                throw std::runtime_error("the transaction did not complete in 20 s");
        }
        if (!ok)
            state.SkipWithError("the transaction failed");
        ++transactions;
    }
    // The lower bound of 1 avoids dividing by zero when no transaction ran; 30 transactions
    // totalling 6,000 µs give 200.
    state.counters["call_us"] = benchmark::Counter(callTotal / std::max<std::int64_t>(transactions, 1));
    state.counters["call_max_us"] = benchmark::Counter(callMax);
    state.counters["frame_max_us"] = benchmark::Counter(frameMax);
    state.counters["call_cpu_max_us"] = benchmark::Counter(callCpuMax);
    state.counters["frame_cpu_max_us"] = benchmark::Counter(frameCpuMax);
}
// The reported milliseconds cover a whole iteration, the call plus the frames waited, while the
// counters are in microseconds.
BENCHMARK(BM_ProfileTransaction)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
