/*
 * Builds the save service from the platform's parts and starts it. AddGameSaves must come first,
 * as StartGameSaves works on the service it returns.
 */
#include "app/GameSavesSetup.h"

#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/files/FileStore.h"
#include "platform/saves/GameSaves.h"
#include "platform/saves/KitSaveCloud.h"
#include "platform/saves/WorldSaveProfile.h"

GameSaves& AddGameSaves(engine::GameObject& object, const GameSavesPlatform& platform) {
    return object.AddComponent<GameSaves>(
        GameSaves::Services{std::make_unique<WorldSaveProfile>([]() -> ::World& { return Game::World(); }),
                            std::make_unique<KitSaveCloud>(platform.cloud, platform.backend),
                            platform.http,
                            platform.files,
                            platform.clock,
                            platform.permissions,
                            engine::ChildPath(platform.dataDir, "save.json"),
                            {},
                            {},
                            {},
                            platform.disk,
                            {}});
}

void StartGameSaves(GameSaves& saves, std::function<void()> onGameSaveLoaded) {
    saves.Init();
    // Subscribed before the pull, so a load that completes during PullSave still reaches the
    // listener. Release lets go of the returned subscription, leaving its end to the service's own
    // life.
    saves.OnGameSaveLoaded.Subscribe(saves.Life(), std::move(onGameSaveLoaded)).Release();
    saves.PullSave();
}
