#pragma once

#include <filesystem>

namespace engine {
class IRandom;
class Scene;
} // namespace engine

class Game;
class GameServices;
class UIManager;
struct MenuActions;

// The screen canvas with the page manager: the fifteen screen templates of <dataRoot>/templates/ui, their
// pictures checked against <dataRoot>/assets.json, instanced under the canvas in draw order (back to front)
// and handed to the manager; Game::UIManager points at it. The pages themselves are built at start-up step
// 6 (InitGamePages). A template that does not load throws its engine::TemplateError.
UIManager& AddPages(engine::Scene& scene, Game& game, const std::filesystem::path& dataRoot,
                    engine::IRandom& random, MenuActions actions);

// The menus' calls into the run model and the platform services.
MenuActions MakeMenuActions(GameServices& services);

// Start-up step 6: UIManager::Init on the root's page manager.
void InitGamePages(Game& game);
