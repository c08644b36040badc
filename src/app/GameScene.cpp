#include "app/GameScene.h"

#include "app/FieldScene.h"
#include "app/GameSavesSetup.h"
#include "app/GameServices.h"
#include "app/GameWiring.h"
#include "app/PageScene.h"
#include "app/PlatformScene.h"
#include "core/game/CoreScene.h"
#include "core/game/Game.h"
#include "engine/base/Scene.h"
#include "platform/saves/GameSaves.h"

#include <stdexcept>

namespace {

// The local save file and the backend user's cloud records, on the process's platform.
void AddGameSaves(engine::Scene& scene, Game& game, GameServices& services) {
    game.gameSaves = &AddGameSaves(scene.Create("GameSaves"), services.SavesPlatform());
}

} // namespace

void BuildGameScene(engine::Scene& scene, const GameSceneOptions& options) {
    if (!options.services)
        throw std::invalid_argument("BuildGameScene needs the game's services");
    GameServices& services = *options.services;
    CoreSceneOptions core{options.dataRoot, options.random ? options.random : &services.Random(),
                          options.makeWiring};
    if (!core.makeWiring)
        core.makeWiring = [&services] { return std::make_unique<GameWiring>(services); };
    Game& game = BuildCoreScene(scene, core);
    AddBattleField(scene, game, options.dataRoot, *core.random);
    AddGameSaves(scene, game, services);
    AddPlatformServices(scene, game, services);
    AddPages(scene, game, options.dataRoot, *core.random);
}
