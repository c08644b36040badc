/*
 * Brings up the real game scene for benchmarks and takes it down again. The constructor makes the
 * folder, engine and services, registers the scene builder, loads the scene and runs frames until
 * the game exists and both cover pages are hidden. Teardown goes the other way: services, engine,
 * folder.
 */
#include "StartedGame.h"

#include "BenchUser.h"

#include "app/DataRoot.h"
#include "app/GameScene.h"
#include "app/GameServices.h"
#include "core/game/Game.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bench {
namespace {

namespace fs = std::filesystem;

// A page that cannot be found counts as not ready, so a scene still lacking its covers does not
// pass as started.
bool CoversDown(engine::Scene& scene) {
    engine::GameObject* pull = scene.Find("Canvas/page_pullSaves");
    engine::GameObject* wait = scene.Find("Canvas/page_networkRequest");
    return pull && wait && !pull->ActiveSelf() && !wait->ActiveSelf();
}

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "hanwall-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and pattern then holds the real folder name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

} // namespace

std::unique_ptr<StartedGame> StartedGame::StartOrSkip(benchmark::State& state) {
    try {
        return std::make_unique<StartedGame>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

StartedGame::StartedGame() : _dataDir(MakeTempFolder()) {
    try {
        _engine = std::make_unique<engine::Engine>();
        _engine->AddSystem<engine::App>(engine::FramePhase::Present, _dataDir);
        _services = std::make_unique<GameServices>(
            *_engine, GameServicesSettings{.dataDir = _dataDir, .seed = 7, .clock = {}});
        BindBenchUser(*_services);
        // The builder captures this and reads _services when it runs, so the services must exist
        // before the scene is loaded. The object cannot be copied, which keeps the pointer good.
        _engine->GetScenes().Register("Game", [this](engine::Scene& scene) {
            BuildGameScene(scene, GameSceneOptions{.dataRoot = GameDataRoot(),
                                                   .services = _services.get(),
                                                   .random = nullptr,
                                                   .makeWiring = {}});
        });
        _engine->GetScenes().LoadScene("Game");
        // The instance is tested first, so the covers are looked up only once a game exists.
        _engine->RunUntil([this] { return Game::TryInstance() && CoversDown(_engine->ActiveScene()); }, 600);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the same teardown is done here.
        // The error_code form of remove_all reports failure without throwing, which lets the
        // original exception go on to the caller.
        _services.reset();
        _engine.reset();
        std::error_code ignored;
        fs::remove_all(_dataDir, ignored);
        throw;
    }
}

StartedGame::~StartedGame() {
    _services.reset(); // ends the scene while the engine exists
    _engine.reset();
    std::error_code ignored;
    fs::remove_all(_dataDir, ignored);
}

void StartedGame::RunUntilCoversDown(int maxFrames) {
    _engine->RunUntil([this] { return CoversDown(_engine->ActiveScene()); }, maxFrames);
}

} // namespace bench
