/*
 * Turns scene.json and the template folder into the battle field's objects and stores pointers to
 * the main ones in Game. The small readers at the top check each value and throw with the place of
 * the bad entry. AddBattleField then goes in order: templates, wall and map area, stage handler
 * with its spawn points, and last the pools, which need both the templates and the handler.
 * InitBattleField is a separate, later step that works on the finished handler.
 */
#include "app/FieldScene.h"

#include "app/GameTemplates.h"
#include "battle/field/IFieldRun.h"
#include "battle/layers/GameLayers.h"
#include "battle/pickups/Pickups.h"
#include "battle/wall/GreatWall.h"
#include "battle/wave/MonsterSpawner.h"
#include "battle/wave/MonsterSpawnerManager.h"
#include "battle/wave/StageBattleHandler.h"
#include "battle/wave/StageHandler.h"
#include "core/game/Game.h"
#include "core/pools/DeathWordsPool.h"
#include "core/pools/MonsterPool.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"

#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/util/Random.h"
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace {

using engine::json::Value;

// Pictures of the fieldPictures list (data/README.md).
constexpr int kSpawnPointPicture = 16;
constexpr int kWallPicture = 22;

Value ReadJson(const std::filesystem::path& file) {
    const engine::ReadTextResult text = engine::ReadWholeFile(file);
    if (!text.text)
        throw std::invalid_argument(file.string() + ": cannot be read");
    Value value;
    engine::json::ParseError error;
    if (!engine::json::Parse(*text.text, value, error))
        throw std::invalid_argument(file.filename().string() + ":" + error.ToString());
    return value;
}

// Returns a reference into the given object, so the parsed document must outlive its use;
// AddBattleField keeps it in a local for that reason. The where text serves only the error
// message.
const Value& At(const Value& object, const std::string& key, const std::string& where) {
    if (!object.is_object() || !object.contains(key))
        throw std::invalid_argument("scene.json: " + where + " has no " + key);
    return object[key];
}

// The third number is optional and becomes 0: [3, 4] gives {3, 4, 0}. Arrays of one or of four
// entries are refused, as is an entry that is not a number.
engine::Vec3 Vector(const Value& object, const std::string& key, const std::string& where) {
    const Value& v = At(object, key, where);
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
        throw std::invalid_argument("scene.json: " + where + "." + key + " is not [x, y] or [x, y, z]");
    for (const Value& n : v)
        if (!n.is_number())
            throw std::invalid_argument("scene.json: " + where + "." + key + " holds a non-number");
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

// A trigger box of the scene: the wall or the map area.
engine::GameObject& AddArea(engine::Scene& scene, const Value& values, const std::string& name,
                            const std::string& tag, int layer) {
    engine::GameObject& object = scene.Create(name);
    object.SetTag(tag);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(Vector(values, "Position", name));
    const engine::Vec3 size = Vector(values, "Size", name);
    // The box is flat: a third number in Size is checked by Vector but not used here.
    object.AddComponent<engine::BoxCollider>(engine::Vec2{size.x, size.y});
    return object;
}

void AddStageHandler(engine::Scene& scene, Game& game, const Value& sceneValues, engine::IRandom& random) {
    engine::GameObject& object = scene.Create("StageHandler");
    auto& stageHandler = object.AddComponent<StageHandler>();
    // The handler, the spawner manager and the ticker each get a generator forked from the
    // scene's, not the shared one itself.
    stageHandler.SetRandom(random.Fork());
    auto& spawners = object.AddComponent<MonsterSpawnerManager>(random.Fork());
    auto& ticker = object.AddComponent<StageBattleHandler>(random.Fork());
    int normal = 0;
    int wild = 0;
    const Value& points =
        At(At(sceneValues, "MonsterSpawnerManager", "scene"), "MonsterSpawners", "MonsterSpawnerManager");
    for (const Value& point : points) {
        // Read before the other fields, so that an error in one of them can name the spawn point
        // it belongs to.
        const std::string name = At(point, "Name", "MonsterSpawners").get<std::string>();
        const bool isWild = At(point, "IsWildSpawner", name).get<bool>();
        // Each point's object is its own marker.
        engine::GameObject& marker = scene.Create(name, &object);
        marker.GetTransform().SetPosition(Vector(point, "Position", name));
        marker.AddComponent<engine::SpriteRenderer>().SetSprite(
            engine::SpriteId{"fieldPictures", kSpawnPointPicture});
        // The list keeps the order of the points in scene.json.
        spawners.MonsterSpawners.push_back(&marker.AddComponent<MonsterSpawner>(isWild));
        // Picks the counter to raise. Two wild points and no normal one end as normal 0, wild 2,
        // and the check after the loop throws with those numbers. An empty list throws as well.
        ++(isWild ? wild : normal);
    }
    if (normal == 0 || wild == 0)
        throw std::invalid_argument(
            "scene.json: MonsterSpawnerManager needs at least one normal and one wild "
            "spawn point (normal " +
            std::to_string(normal) + ", wild " + std::to_string(wild) + ")");
    // Linked only once the spawn points have passed the check, so Game is never given a handler
    // that lacks one of the two kinds.
    stageHandler.MonsterSpawnerManager = &spawners;
    stageHandler.StageBattleHandler = &ticker;
    game.stageHandler = &stageHandler;
}

} // namespace

void AddBattleField(engine::Scene& scene, Game& game, const std::filesystem::path& dataRoot,
                    engine::IRandom& random) {
    const Value sceneValues = ReadJson(dataRoot / "scene.json");
    const engine::ReadTextResult assets = engine::ReadWholeFile(dataRoot / "assets.json");
    if (!assets.text)
        throw std::invalid_argument((dataRoot / "assets.json").string() + ": cannot be read");

    auto& templates = scene.Create("Templates")
                          .AddComponent<GameTemplates>(dataRoot / "templates",
                                                       engine::SpriteCatalog::FromAssetsJson(*assets.text));
    templates.LoadUnitTemplates();

    // The area object carries the wall's box; the picture and the GreatWall component are added to
    // that same object, so all three share one position.
    engine::GameObject& wallObject =
        AddArea(scene, At(sceneValues, "GreatWall", "scene"), "GreatWall", "GreatWall", GameLayers::Wall);
    wallObject.AddComponent<engine::SpriteRenderer>().SetSprite(
        engine::SpriteId{"fieldPictures", kWallPicture});
    game.greatWall = &wallObject.AddComponent<GreatWall>(random.Fork());
    AddArea(scene, At(sceneValues, "MapArea", "scene"), "Map", "Map", GameLayers::MapArea);

    // Has to run before the death-text callback is set up below, which copies game.stageHandler as
    // it stands at that moment.
    AddStageHandler(scene, game, sceneValues, random);

    // The pools are pointed at the roots inside the template library, not at copies made here, so
    // the Templates object must stay for as long as they use them.
    game.monsterGoPool->go = &templates.Get("battle/Monster").Root();
    game.deathWordsPool->go = &templates.Get("battle/DeathWords").Root();
    // The callback holds a handle and not a plain pointer, since the pool may call it when the
    // handler is gone; Get then gives null and the words are not added to a run.
    engine::Handle<StageHandler> stageHandler = game.stageHandler;
    game.deathWordsPool->addToDeathWordsManager = [stageHandler](IPooledDeathWords& words) {
        // The pool knows its items only by their interface, while the run takes the concrete type.
        // A failed cast means the template was built without that component.
        auto* deathWords = dynamic_cast<DeathWords*>(&words);
        if (!deathWords)
            throw std::logic_error("DeathWordsPool: the death-text template's root has no DeathWords");
        if (StageHandler* handler = stageHandler.Get())
            handler->Run().AddDeathWords(*deathWords);
    };
}

// Does not use its argument: the handler is reached through Game's static accessor, so
// AddBattleField must have set it before.
void InitBattleField(Game&) {
    Game::StageHandler().Init();
}
