// The controller as the game registers it: the World and the cloud save of the game root. Kept apart so the
// profile builds and tests without the root and the cloud save.
#include "profile/controller/PlayerDataController.h"

#if __has_include("platform/saves/GameSaves.h")

#include "core/game/Game.h"
#include "platform/saves/GameSaves.h"
#include "profile/controller/IProfileTransaction.h"
#include "profile/world/World.h"

#include <memory>
#include <utility>

namespace {
// Hands each transaction to the game's cloud save.
class GameSavesTransaction final : public IProfileTransaction {
public:
    void BackupAndPush(std::function<void()> change, std::function<void(bool)> completion) override {
        Game::GameSaves().BackupAndPush(std::move(change), std::move(completion));
    }
};
} // namespace

PlayerDataController::PlayerDataController()
    : PlayerDataController(
          []() -> ::World& { return Game::World(); },
          [transaction = std::make_shared<GameSavesTransaction>()]() -> IProfileTransaction& {
              return *transaction;
          }) {}

#endif
