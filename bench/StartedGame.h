#pragma once

#include <filesystem>
#include <memory>

namespace benchmark {
class State;
}
namespace engine {
class Engine;
}
class GameServices;

namespace bench {

// The real game scene on a fresh temporary data folder, started as the page benchmarks need it: the engine
// with its App, the services (seed 7) signed in as the bench user, "Game" loaded and run until the game
// exists and the cloud-save covers are down. The folder goes with this object.
class StartedGame {
public:
    // Throws std::runtime_error when the folder cannot be made or the scene does not start.
    StartedGame();
    ~StartedGame();
    // A started game, or null with the benchmark skipped, naming why it did not start.
    static std::unique_ptr<StartedGame> StartOrSkip(benchmark::State& state);
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    engine::Engine& Engine() { return *_engine; }
    // Frames until both covers are down again (after a page change that raises them); throws
    // std::runtime_error after maxFrames.
    void RunUntilCoversDown(int maxFrames = 600);

private:
    std::filesystem::path _dataDir;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<GameServices> _services;
};

} // namespace bench
