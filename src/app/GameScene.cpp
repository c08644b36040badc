/*
 * Assembles the whole game scene in one pass. The core scene comes first and yields the Game
 * object, whose pointers the later steps fill: battle field, hero field, run objects, saves,
 * platform services and pages. The steps share one random source and the same services, and a step
 * that finds bad data throws, which ends the build there.
 */
#include "app/GameScene.h"

#include "app/FieldScene.h"
#include "app/GameSavesSetup.h"
#include "app/GameServices.h"
#include "app/GameTemplates.h"
#include "app/GameWiring.h"
#include "app/HeroField.h"
#include "app/PageScene.h"
#include "app/PlatformScene.h"
#include "core/game/CoreScene.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRead.h"
#include "platform/saves/GameSaves.h"
#include "run/resources/EnergyBarManager.h"
#include "run/roster/RecipeHanlder.h"

#include <stdexcept>

namespace {

// The run's scene components: the energy bar with its two scene.json values (checked with the design data
// before this runs) and the recipe book, which start-up step 5 fills.
void AddRunObjects(engine::Scene& scene, Game& game, const std::filesystem::path& dataRoot) {
    const engine::ReadTextResult file = engine::ReadWholeFile(dataRoot / "scene.json");
    engine::json::Value values;
    engine::json::ParseError error;
    // The order of the tests matters: the text must exist before it is parsed, and the parse must
    // succeed before the key is looked up.
    if (!file.text || !engine::json::Parse(*file.text, values, error) || !values.contains("EnergyBarManager"))
        throw std::invalid_argument("scene.json: the EnergyBarManager values cannot be read");
    const engine::json::Value& bar = values["EnergyBarManager"];
    // A missing key is replaced by a JSON null here, so both values go through the same readers
    // and share one check and one message.
    const std::optional<int> maxEnergy =
        engine::json::IntegerOf<int>(bar.value("maxEnergy", engine::json::Value()));
    const std::optional<float> interval =
        engine::json::FloatOf(bar.value("energyRecoveryInterval", engine::json::Value()));
    if (!maxEnergy || !interval)
        throw std::invalid_argument(
            "scene.json: EnergyBarManager needs maxEnergy and energyRecoveryInterval");
    game.energyBarManager =
        &scene.Create("EnergyBarManager").AddComponent<EnergyBarManager>(*maxEnergy, *interval);
    game.recipeHanlder = &scene.Create("RecipeHanlder").AddComponent<RecipeHanlder>();
}

// The local save file and the backend user's cloud records, on the process's platform.
void AddGameSaves(engine::Scene& scene, Game& game, GameServices& services) {
    game.gameSaves = &AddGameSaves(scene.Create("GameSaves"), services.SavesPlatform());
}

} // namespace

void BuildGameScene(engine::Scene& scene, const GameSceneOptions& options) {
    if (!options.services)
        throw std::invalid_argument("BuildGameScene needs the game's services");
    GameServices& services = *options.services;
    // The random source is settled once, here; the steps below take core.random and not
    // options.random, which may be null.
    CoreSceneOptions core{options.dataRoot, options.random ? options.random : &services.Random(),
                          options.makeWiring};
    // The default factory captures the services by reference and makes a new wiring on each call,
    // so the services must outlive the scene.
    if (!core.makeWiring)
        core.makeWiring = [&services] { return std::make_unique<GameWiring>(services); };
    Game& game = BuildCoreScene(scene, core);
    AddBattleField(scene, game, options.dataRoot, *core.random);
    // AddBattleField returns nothing, so its template library is found by object name. The hero
    // field needs it, which is why that step cannot move ahead of the battle field.
    auto* templates =
        scene.Find("Templates") ? scene.Find("Templates")->GetComponent<GameTemplates>() : nullptr;
    if (!templates)
        throw std::logic_error("BuildGameScene: the battle field made no Templates object");
    AddHeroField(scene, game, options.dataRoot, *templates, *core.random);
    AddRunObjects(scene, game, options.dataRoot);
    AddGameSaves(scene, game, services);
    AddPlatformServices(scene, game, services);
    // Menu actions given by the caller replace the default set as a whole; the two are not merged.
    AddPages(scene, game, options.dataRoot, *core.random,
             options.menuActions ? *options.menuActions : MakeMenuActions(services));
}
