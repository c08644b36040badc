// The hanwall executable: parses the options, prepares the data folder and the log, seeds the random
// service, builds the engine and runs it in a window, headless, from a script, or for a screenshot.
// Composition only.
#include "app/DataDirLock.h"
#include "app/DataRoot.h"
#include "app/GameScene.h"
#include "app/GameScriptVerbs.h"
#include "app/GameServices.h"
#include "app/HeavyWave.h"
#include "app/LoginSceneBuilder.h"
#include "app/StartUpWatch.h"
#include "engine/app/App.h"
#include "engine/backend/WindowBackend.h"
#include "engine/base/Engine.h"
#include "engine/base/SceneManager.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/files/DataDir.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "engine/util/Text.h"
#include "sdk/standin/Standin.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

struct Options {
    std::optional<std::string> dataDir;
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    std::optional<std::string> font;
    std::optional<std::string> scenario;
};

#ifdef HANWALL_HAS_SDL
// The window module, loaded on first use (a headless run never loads it); nullptr with a logged reason.
const engine::WindowBackend* Window() {
    std::string why;
    const engine::WindowBackend* backend = engine::WindowBackend::Load(why);
    if (!backend)
        engine::Log::Error("No window backend: " + why);
    return backend;
}

std::filesystem::path AssetLabelsFile() {
    return GameDataRoot() / "assets.json";
}
#endif

bool WantsWindow(const Options& options) {
    return !options.headless && !options.script && !options.screenshot;
}

// The game's own script commands, and screenshots where the build can draw.
engine::ScriptOptions ScriptOptionsFor(const Options& options, GameScriptVerbs& verbs) {
    engine::ScriptOptions scriptOptions;
    scriptOptions.extension = &verbs;
#ifdef HANWALL_HAS_SDL
    scriptOptions.screenshot = [&options](const std::filesystem::path& file, int width, int height) {
        const engine::WindowBackend* window = Window();
        if (!window)
            throw std::runtime_error("screenshots need the window backend");
        window->writeScreenshot(engine::Engine::Current(), file, AssetLabelsFile(), options.font.value_or(""),
                                width, height);
    };
#else
    (void)options;
#endif
    return scriptOptions;
}

// The heavy wave (the only scenario) on the started game scene; false when it cannot be built.
bool BuildScenario(engine::Engine& engine) {
    try {
        HeavyWave::RunUntilStarted(engine, 1200);
        HeavyWave::Build(engine);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("--scenario: ") + e.what());
        return false;
    }
    engine::Log::Info("Heavy wave built: " + HeavyWave::Counts().Text());
    return true;
}

// Runs the frames the options ask for: in the window, a script, or headless. None when the script failed.
std::optional<int> RunFrames(engine::Engine& engine, GameServices& services, const Options& options) {
    if (options.scenario && !BuildScenario(engine))
        return std::nullopt;
    int frames = 0;
    bool window = WantsWindow(options);
#ifdef HANWALL_HAS_SDL
    const engine::WindowBackend* backend = window ? Window() : nullptr;
    std::string noWindow;
    if (window && (!backend || !backend->canOpenWindow(noWindow))) {
        engine::Log::Info("No display (" + (backend ? noWindow : std::string("no window backend")) +
                          "): running headless");
        window = false;
    }
    if (window)
        frames = backend->runWindow(engine, AssetLabelsFile(), options.font.value_or(""),
                                    options.frames.value_or(-1));
#else
    if (window)
        engine::Log::Info("Built without a window backend: running headless");
    window = false;
#endif
    if (options.script) {
        std::string error;
        std::uint64_t before = engine.GetTime().FrameCount();
        GameScriptVerbs verbs(services);
        if (!engine::RunScript(engine, *options.script, error, ScriptOptionsFor(options, verbs))) {
            engine::Log::Error("--script: " + error);
            return std::nullopt;
        }
        frames = static_cast<int>(engine.GetTime().FrameCount() - before);
        engine::Log::Info("Script done after " + engine::FormatInt(frames) + " frames");
        if (options.scenario)
            engine::Log::Info("Heavy wave at the end: " + HeavyWave::Counts().Text());
    } else if (!window) {
        // Without --frames, one frame: nothing in the game asks to quit yet, so a headless run would not end.
        frames = engine::RunUntilQuit(engine, options.frames.value_or(1));
    }
    return frames;
}

bool WriteScreenshotFile([[maybe_unused]] engine::Engine& engine, [[maybe_unused]] const Options& options) {
#ifdef HANWALL_HAS_SDL
    const engine::WindowBackend* window = Window();
    if (!window)
        return false;
    window->writeScreenshot(engine, *options.screenshot, AssetLabelsFile(), options.font.value_or(""), 1080,
                            1920);
    engine::Log::Info("Screenshot written: " + *options.screenshot);
    return true;
#else
    engine::Log::Error("--screenshot: this build has no SDL renderer");
    return false;
#endif
}

int Run(const Options& options) {
    std::filesystem::path dataDir = engine::PrepareDataDir(options.dataDir, engine::SystemEnvironment());
    // One game per data folder, taken before anything in it is opened (the log included).
    DataDirLock lock(dataDir);
    engine::Log::EnableFile(dataDir);
    engine::Log::Info("Data folder: " + dataDir.string());
    engine::Engine engine;
    engine::App& app = engine.AddSystem<engine::App>(engine::FramePhase::Present, dataDir);
    // The services every scene runs on (the one random service, the clock, the platform stand-in).
    GameServices services(engine, GameServicesSettings{.dataDir = dataDir,
                                                       .seed = engine::PickRootSeed(options.seed),
                                                       .clock = nullptr,
                                                       .diskThread = true});
    const std::filesystem::path dataRoot = GameDataRoot();
    // A scene that cannot be built, or a start-up that stops, ends the run with exit code 1: never an empty
    // scene run to its end.
    StartUpWatch& watch = engine.AddSystem<StartUpWatch>(engine::FramePhase::Present);
    engine.GetScenes().Register("Game", [&services, &dataRoot, &watch](engine::Scene& scene) {
        try {
            BuildGameScene(
                scene, GameSceneOptions{
                           .dataRoot = dataRoot, .services = &services, .random = nullptr, .makeWiring = {}});
        } catch (const std::exception& e) {
            watch.Fail(e.what());
        }
    });
    engine.GetScenes().Register("Login", [&services, &dataRoot, &watch](engine::Scene& scene) {
        try {
            BuildLoginScene(scene, dataRoot, services.Session());
        } catch (const std::exception& e) {
            watch.Fail(e.what());
        }
    });
    // A windowed first launch shows the login button; a headless run starts logged in (it has no player to
    // tap) unless standin.json asks for a first launch.
    if (!WantsWindow(options) && !services.Standin().Control().FirstLaunch())
        services.Standin().Account().EnsureCachedToken();
    engine.GetScenes().LoadScene("Login");

    const std::optional<int> frames = RunFrames(engine, services, options);
    if (watch.Failure()) {
        LogStartUpFailure(*watch.Failure());
        return 1;
    }
    if (!frames)
        return 2;
    if (options.screenshot && !WriteScreenshotFile(engine, options))
        return 2;
    engine::Log::Info("Stopped after " + engine::FormatInt(*frames) + " frames" +
                      (app.QuitRequested() ? " (quit requested)" : ""));
    return 0;
}

int ParseAndRun(int argc, char** argv) {
    CLI::App cli{"hanwall: a portrait wall-defence game"};
    Options options;
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for the profile, saves and log (default: $HANWALL_DATA_DIR, "
                   "else $XDG_DATA_HOME/hanwall, else ~/.local/share/hanwall)");
    cli.add_flag("--headless", options.headless, "Run without a window (deterministic 1/60 s frames)");
    CLI::Option* frames = cli.add_option("--frames", options.frames, "Run N frames, then exit")
                              ->check(CLI::Range(0, 1000000000));
    cli.add_option("--seed", options.seed, "Seed of the random service (default: a fresh one, logged)");
    cli.add_option("--script", options.script,
                   "Play a scripted-input file headless (docs/script.md), then exit")
        ->check(CLI::ExistingFile)
        ->excludes(frames);
    cli.add_option("--screenshot", options.screenshot,
                   "Run headless (--frames N, default 1, or --script), then write the frame as a PNG file");
    cli.add_option("--scenario", options.scenario,
                   "Build a scripted battle before the script runs: heavy-wave (36 heroes, 20 machines, "
                   "300 monsters, about 800 bullets)")
        ->check(CLI::IsMember({"heavy-wave"}));
    cli.add_option("--font", options.font, "Font file for the texts (default: fonts-wqy-microhei's)")
        ->check(CLI::ExistingFile);
    CLI11_PARSE(cli, argc, argv);

    try {
        return Run(options);
    } catch (const std::exception& e) {
        LogStartUpFailure(e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        return ParseAndRun(argc, argv);
    } catch (...) {
        // Only a failure outside the run (the options, the log) gets here.
        std::cerr << "hanwall: cannot start\n";
        return 1;
    }
}
