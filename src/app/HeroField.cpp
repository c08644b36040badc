/*
 * Builds the hero side of the battlefield from scene.json and stores each part on Game. The
 * helpers at the top check the shape of a value before it is used, so a bad file ends in
 * std::invalid_argument with the name of the offending value, not in a failure inside the JSON
 * library. AddHeroField creates and links the objects; InitHeroGridAndWand and InitSkillTargets
 * run the components' own Init later, through the handles it left on Game. The random stream given
 * in is forked for the spawner, which in turn forks one for the hero radars.
 */
#include "app/HeroField.h"

#include "app/GameTemplates.h"

#include "battle/grid/GridHandler.h"
#include "battle/hero/HeroRadar.h"
#include "battle/skilltarget/SpecialSkillTarget.h"
#include "battle/wand/ControlWand.h"
#include "battle/wand/PlayerSpawner.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/files/DiskFileStore.h"
#include "engine/grid/Grid.h"
#include "engine/input/Camera.h"
#include "engine/json/Json.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using Value = engine::json::Value;

namespace {

constexpr int kSkillTargetPicture = 17; // fieldPictures: the skill target marker

// Returns a reference into `object`, so the parsed document must outlive every use of the result.
// The key is tested first because operator[] on a const JSON object has no defined result for a
// missing key.
const Value& At(const Value& object, const std::string& key, const std::string& where) {
    if (!object.is_object() || !object.contains(key))
        throw std::invalid_argument("scene.json: " + where + " has no " + key);
    return object[key];
}

float Number(const Value& v, const std::string& where) {
    if (!v.is_number())
        throw std::invalid_argument("scene.json: " + where + " is not a number");
    return v.get<float>();
}

// Takes two or three numbers, and a missing z becomes 0: [1.5, 2] gives (1.5, 2, 0). The size is
// checked before any element is read.
engine::Vec3 Point(const Value& v, const std::string& where) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
        throw std::invalid_argument("scene.json: " + where + " is not [x, y, z]");
    return {Number(v[0], where), Number(v[1], where), v.size() == 3 ? Number(v[2], where) : 0.0f};
}

// A file that cannot be read and one that does not parse give the same message, with the file's
// path. The text is tested first, since an empty optional must not be dereferenced for the parse.
Value ReadJson(const fs::path& file) {
    const engine::ReadTextResult read = engine::ReadWholeFile(file);
    Value value;
    engine::json::ParseError error;
    if (!read.text || !engine::json::Parse(*read.text, value, error))
        throw std::invalid_argument(file.string() + ": cannot be read");
    return value;
}

GridHandler& AddGrid(engine::Scene& scene, const Value& values, const engine::GameObject& cellTemplate) {
    const Value& grid = At(values, "GridHandler", "scene");
    const engine::Vec3 origin = Point(At(grid, "Origin", "GridHandler"), "GridHandler.Origin");
    const engine::Vec3 cell = Point(At(grid, "CellSize", "GridHandler"), "GridHandler.CellSize");
    const Value& size = At(grid, "GridSize", "GridHandler");
    // Only JSON integers pass: [12, 25] is accepted, while [12.0, 25] is refused, because a number
    // written with a fraction is stored as a float.
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer())
        throw std::invalid_argument("scene.json: GridHandler.GridSize is not [columns, rows]");
    const int columns = size[0].get<int>();
    const int rows = size[1].get<int>();
    // The message spells out 12 x 25, so it has to change together with kMinColumns and kMinRows.
    if (columns < GridHandler::kMinColumns || rows < GridHandler::kMinRows)
        throw std::invalid_argument("scene.json: GridHandler.GridSize " + engine::FormatInt(columns) + " x " +
                                    engine::FormatInt(rows) + " is below 12 x 25");
    engine::GameObject& object = scene.Create("GridHandler");
    // The origin is set before the round trip below, so the cells are tested at the place where
    // the field really stands.
    object.GetTransform().SetPosition(origin);
    GridHandler& handler = object.AddComponent<GridHandler>();
    engine::Grid& layout = object.AddComponent<engine::Grid>(engine::Vec2{cell.x, cell.y});
    // The handler works on the Grid of its own object and is given the address of the cell
    // template, not an instance of it.
    handler._grid = &layout;
    handler._cell = &cellTemplate;
    handler.GridSize[0] = columns;
    handler.GridSize[1] = rows;
    // A unit stands at its cell + 0.175: that point must map back to the cell.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const engine::Vec3 at = layout.CellToWorld(x, y);
            // A cell must be larger than the unit offset. With cells 0.1 wide and an offset of
            // 0.175, the point of cell 0 would lie past that cell's far edge and map to another
            // column. Each cell is tried, since float rounding differs from one coordinate to the
            // next.
            const engine::CellCoord back =
                layout.WorldToCell({at.x + GridHandler::kUnitOffset, at.y + GridHandler::kUnitOffset, at.z});
            if (back.x != x || back.y != y)
                throw std::invalid_argument(
                    "scene.json: GridHandler.CellSize puts the placement point of cell (" +
                    engine::FormatInt(x) + ", " + engine::FormatInt(y) + ") outside its cell");
        }
    return handler;
}

SpecialSkillTarget& AddSpecialSkillTarget(engine::Scene& scene, const Value& values) {
    const Value& special = At(values, "SpecialSkillTarget", "scene");
    engine::GameObject& object = scene.Create("SpecialSkillTarget");
    SpecialSkillTarget& target = object.AddComponent<SpecialSkillTarget>();
    engine::GameObject& centre = scene.Create("Center", &object);
    centre.GetTransform().SetPosition(
        Point(At(special, "Center", "SpecialSkillTarget"), "SpecialSkillTarget.Center"));
    target.Center = &centre;
    // Keys count from 1 and the array from 0: n = 0 reads "TS1" into TS[0], and its points become
    // objects TS1_0, TS1_1 and so on. An empty list is accepted and leaves that group without
    // points; a missing key throws.
    for (int n = 0; n < SpecialSkillTarget::kGroupCount; ++n) {
        const std::string name = "TS" + engine::FormatInt(n + 1);
        const Value& group = At(special, name, "SpecialSkillTarget");
        if (!group.is_array())
            throw std::invalid_argument("scene.json: SpecialSkillTarget." + name +
                                        " is not a list of points");
        engine::GameObject& parent = scene.Create(name, &object);
        for (std::size_t i = 0; i < group.size(); ++i) {
            engine::GameObject& point =
                scene.Create(name + "_" + engine::FormatInt(static_cast<int>(i)), &parent);
            point.GetTransform().SetPosition(Point(group[i], "SpecialSkillTarget." + name));
            target.TS[n].push_back(&point);
        }
    }
    return target;
}

void AddCamera(engine::Scene& scene, const Value& values) {
    const Value& camera = At(values, "Camera", "scene");
    engine::GameObject& object = scene.Create("MainCamera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition(Point(At(camera, "Center", "Camera"), "Camera.Center"));
    object.AddComponent<engine::Camera>().SetHalfHeight(
        Number(At(camera, "HalfHeight", "Camera"), "Camera.HalfHeight"));
}

} // namespace

// `values` owns the parsed file for the whole call, and the helpers hand out references into it.
// Game's pointers are set one by one, so a throw part way leaves the later ones unset.
void AddHeroField(engine::Scene& scene, Game& game, const fs::path& dataRoot, GameTemplates& templates,
                  engine::IRandom& random) {
    const Value values = ReadJson(dataRoot / "scene.json");

    game.gridHandler = &AddGrid(scene, values, templates.Get("battle/GridCell").Root());

    ControlWand& wand = scene.Create("ControlWand").AddComponent<ControlWand>();
    const Value& isAndro = At(At(values, "ControlWand", "scene"), "IsAndroControl", "ControlWand");
    // Needs a JSON true or false; 0, 1 or "true" in the file throws.
    if (!isAndro.is_boolean())
        throw std::invalid_argument("scene.json: ControlWand.IsAndroControl is not true or false");
    wand.IsAndroControl = isAndro.get<bool>();
    game.ControlWand = &wand;

    // One stream for the hero radars' draws; each bullet spawner and speech line forks its own.
    PlayerSpawner& spawner = scene.Create("PlayerSpawner").AddComponent<PlayerSpawner>(random.Fork());
    // The stream is set on the HeroRadar class, not on one radar, so building the scene again
    // replaces it for all radars.
    HeroRadar::SetRandom(spawner.ForkRandom());
    spawner.CombatHeroPrefab = &templates.Get("battle/Hero").Root();
    spawner.CombatMachinePrefab = &templates.Get("battle/CombatMachinePrefab").Root();
    game.playerSpawner = &spawner;

    game.specialSkillTarget = &AddSpecialSkillTarget(scene, values);
    // The marker the player moves in battle shows where the skills aim.
    if (engine::GameObject* marker = game.skillTarget.Get())
        marker->AddComponent<engine::SpriteRenderer>().SetSprite(
            engine::SpriteId{"fieldPictures", kSkillTargetPicture});
    AddCamera(scene, values);
}

// A handle that leads to no object is skipped without an error, unlike in AddHeroField, where
// missing data throws. The grid comes before the wand.
void InitHeroGridAndWand(Game& game) {
    if (GridHandler* grid = game.gridHandler.Get())
        grid->Init();
    if (ControlWand* wand = game.ControlWand.Get())
        wand->Init();
}

void InitSkillTargets(Game& game) {
    if (SpecialSkillTarget* target = game.specialSkillTarget.Get())
        target->Init();
}
