#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class IRandom;
class Scene;
} // namespace engine

class IGameWiring;

struct GameSceneOptions {
    // The data folder: design/, scene.json, assets.json.
    std::filesystem::path dataRoot;
    // The process's random service; each component that keeps a generator forks its own.
    engine::IRandom* random = nullptr;
    // The later subsystems; a new one per start of the scene (default: PlaceholderWiring).
    std::function<std::unique_ptr<IGameWiring>()> makeWiring;
};

// Builds the game scene "Game": every object of the scene with its components and settings, from the design
// data, data/scene.json and data/assets.json. The game root's start-up then runs at the scene's first frame.
// Throws (DesignDataError, std::invalid_argument) naming the file and entry of bad data.
void BuildGameScene(engine::Scene& scene, const GameSceneOptions& options);
