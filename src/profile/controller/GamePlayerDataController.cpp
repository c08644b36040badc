// The controller as the game registers it: the World and the cloud save of the game root. Kept apart so the
// profile builds and tests without the root and the cloud save.
#include "profile/controller/PlayerDataController.h"

#include "core/game/Game.h"
#include "platform/saves/GameSaves.h"
#include "profile/world/World.h"

PlayerDataController::PlayerDataController()
    : PlayerDataController([]() -> ::World& { return Game::World(); },
                           []() -> IProfileTransaction& { return Game::GameSaves(); }) {}
