#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
class GameServices;

// The live counts of a heavy wave's field.
struct HeavyWaveCounts {
    int heroes = 0;
    int machines = 0; // the player's machines (the map's are counted apart)
    int mapMachines = 0;
    int monsters = 0;
    int heroBullets = 0; // heroes' and machines' shots
    int monsterBullets = 0;

    std::string Text() const;
};

// The heaviest battle the field is built for, made through the game's own code on a started game scene:
// the war of group 1, 36 heroes (each class twice, two passive items each) made under the finger and
// dropped into cells, 20 machines the same way, the battle started, 300 monsters from the monster pool
// marching on the wall, and 800 +/- 10 % live bullets of both sides. A keeper object holds the wave
// steady: it tops bullets up through the units' own attacks and heals whatever falls below half its hit
// points, so nothing dies and the battle does not end. The benchmark, the scenario test and the
// executable's `--scenario heavy-wave` all build it here.
class HeavyWave {
public:
    static constexpr int kHeroes = 36;
    static constexpr int kMachines = 20;
    static constexpr int kMonsters = 300;
    static constexpr int kHeroBullets = 560; // the hero side's share of the 800
    static constexpr int kMonsterBullets = 240;

    // Runs frames until the game scene's start-up is done and the profile is loaded; throws
    // std::runtime_error after maxFrames.
    static void RunUntilStarted(engine::Engine& engine, int maxFrames);
    // Builds the wave on a started game scene (it runs the frames the war start and the drops need) and
    // leaves the battle in Playing. Throws std::runtime_error naming the step that failed.
    static void Build(engine::Engine& engine);
    // The field now; zeros without a run.
    static HeavyWaveCounts Counts();
    // From now on the keeper writes a trace line for the bus events a player sees (tips, energy, coins,
    // battle ends) and the counts once a second, each with its frame.
    static void StartTrace();
    static const std::vector<std::string>& Trace();
};

// The game on a data folder, headless, as the executable starts it (login with a cached token, then the
// game scene), with the heavy wave built. For the benchmark and the scenario test.
class HeavyWaveGame {
public:
    HeavyWaveGame(const std::filesystem::path& dataDir, std::uint64_t seed);
    ~HeavyWaveGame();
    HeavyWaveGame(const HeavyWaveGame&) = delete;
    HeavyWaveGame& operator=(const HeavyWaveGame&) = delete;

    engine::Engine& Engine() { return *_engine; }
    GameServices& Services() { return *_services; }

private:
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<GameServices> _services;
    std::string _sceneFailure;
};
