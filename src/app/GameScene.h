#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "ui/MenuActions.h"

namespace engine {
class IRandom;
class Scene;
} // namespace engine

class GameServices;
class IGameWiring;

struct GameSceneOptions {
    // The data folder: design/, scene.json, assets.json.
    std::filesystem::path dataRoot;
    // The process-wide services (they outlive the scene).
    GameServices* services = nullptr;
    // The process's random service; each component that keeps a generator forks its own. Default: the
    // services' random service.
    engine::IRandom* random = nullptr;
    // The later subsystems; a new one per start of the scene. Default: GameWiring on the services.
    std::function<std::unique_ptr<IGameWiring>()> makeWiring;
    // The menus' calls into the run model and the platform. Default: MakeMenuActions (PageScene.h).
    std::optional<MenuActions> menuActions = std::nullopt;
};

// Builds the game scene "Game": the application core's objects (BuildCoreScene), then the objects of the
// later subsystems on the process's services: the cloud save ("GameSaves"). The game root's start-up then
// runs at the scene's first frame. Throws (DesignDataError, std::invalid_argument) naming the file and entry
// of bad data.
void BuildGameScene(engine::Scene& scene, const GameSceneOptions& options);
