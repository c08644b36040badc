#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class IRandom;
class Scene;
} // namespace engine

class GameServices;
class IGameWiring;

struct GameSceneOptions {
    // The data folder: design/, scene.json, assets.json.
    std::filesystem::path dataRoot;
    // The process-wide services (they outlive the scene). With them the scene has its cloud save
    // ("GameSaves") and the default wiring is GameWiring; without them (tests of the core) there is no cloud
    // save and the default wiring is PlaceholderWiring.
    GameServices* services = nullptr;
    // The process's random service; each component that keeps a generator forks its own. Default: the
    // services' random service.
    engine::IRandom* random = nullptr;
    // The later subsystems; a new one per start of the scene (default: see `services`).
    std::function<std::unique_ptr<IGameWiring>()> makeWiring;
};

// Builds the game scene "Game": every object of the scene with its components and settings, from the design
// data, data/scene.json and data/assets.json. The game root's start-up then runs at the scene's first frame.
// Throws (DesignDataError, std::invalid_argument) naming the file and entry of bad data.
void BuildGameScene(engine::Scene& scene, const GameSceneOptions& options);
