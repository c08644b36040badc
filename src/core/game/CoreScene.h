#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class IRandom;
class Scene;
} // namespace engine

class Game;
class IGameWiring;

struct CoreSceneOptions {
    // The data folder: design/, scene.json, assets.json.
    std::filesystem::path dataRoot;
    // The process's random service (outlives the scene); each component that keeps a generator forks its own.
    engine::IRandom* random = nullptr;
    // The later subsystems; a new one per start of the scene. Default: PlaceholderWiring.
    std::function<std::unique_ptr<IGameWiring>()> makeWiring;
};

// Builds the application core's part of the game scene "Game": the root with the design data, the game-mode
// loop, the timer, the resources and effect templates, the audio, the ten parents, the two pools and the
// skill target, from the design data, data/scene.json and data/assets.json. The composition root (src/app)
// adds the later subsystems' objects to the same scene. The root's start-up runs at the scene's first frame.
// Throws (DesignDataError, std::invalid_argument) naming the file and entry of bad data.
Game& BuildCoreScene(engine::Scene& scene, const CoreSceneOptions& options);
