/*
 * Reads the scene and asset files, checks them with the design data, and builds the core objects
 * of the game scene. Small readers turn a JSON value into a typed one or throw with the file and
 * key, so the building steps work on checked kinds. BuildCoreScene runs the order: parse, load and
 * check the design data, create the Game root, then add one subsystem after another. Each Add
 * function creates an object, fills it and stores a handle to it in Game, which is how the parts
 * find each other later.
 */
#include "core/game/CoreScene.h"

#include "core/assets/AssetRequirements.h"
#include "core/assets/AudioManager.h"
#include "core/assets/Resource.h"
#include "core/data/DesignData.h"
#include "core/data/DesignDataLoader.h"
#include "core/data/DesignDataValidator.h"
#include "core/game/FixedDesignIds.h"
#include "core/game/Game.h"
#include "core/game/PlaceholderWiring.h"
#include "core/gamemode/GameModeHandler.h"
#include "core/pools/DeathWordsPool.h"
#include "core/pools/MonsterPool.h"
#include "core/pools/TransParManager.h"
#include "core/timers/Timer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStates.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRead.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using engine::json::Value;

// Turns a failed read into an exception that carries the path, so callers always get text.
std::string ReadText(const fs::path& file) {
    engine::ReadTextResult read = engine::ReadWholeFile(file);
    if (!read.text)
        throw std::invalid_argument(file.string() + ": cannot be read");
    // Moves the text out of the optional, which saves copying a whole file.
    return std::move(*read.text);
}

// The file name is passed in only for the error message, where the parser's own description
// follows it.
Value ParseJson(const std::string& text, const std::string& fileName) {
    Value value;
    engine::json::ParseError error;
    if (!engine::json::Parse(text, value, error))
        throw std::invalid_argument(fileName + ":" + error.ToString());
    return value;
}

// A scene value, with the file and key named when it is missing or of another kind.
const Value& At(const Value& object, const std::string& key, const std::string& where) {
    // The kind is tested first because the key lookup makes sense only on an object. This also
    // covers a parent that is a list or a number by mistake.
    if (!object.is_object() || !object.contains(key))
        throw std::invalid_argument("scene.json: " + where + " has no " + key);
    // Returns a reference into the given object, so it is valid only while the parsed document
    // lives. BuildCoreScene keeps both documents until it returns.
    return object[key];
}

// A scene value of the kind the code reads, else an error naming the file, the key and the kind.
bool BoolAt(const Value& object, const std::string& key, const std::string& where) {
    // A missing key fails in At, so the test below is only about the kind.
    const Value& value = At(object, key, where);
    if (!value.is_boolean())
        throw std::invalid_argument("scene.json: " + where + "." + key + ": must be true or false");
    return value.get<bool>();
}

int IntAt(const Value& object, const std::string& key, const std::string& where) {
    const Value& value = At(object, key, where);
    // The range is compared in 64 bits before narrowing. 3000000000 is refused here, where a
    // direct read as int would give another number. 2.0 is refused too, because it is stored as a
    // floating-point value.
    if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
        value.get<std::int64_t>() > std::numeric_limits<int>::max())
        throw std::invalid_argument("scene.json: " + where + "." + key + ": must be a whole number");
    return value.get<int>();
}

std::string TextAt(const Value& object, const std::string& key, const std::string& where) {
    const Value& value = At(object, key, where);
    if (!value.is_string())
        throw std::invalid_argument("scene.json: " + where + "." + key + ": must be a text");
    return value.get<std::string>();
}

// Reads the "Position" entry of the object it is given, so callers pass the owner and not the list
// itself.
engine::Vec3 Position(const Value& object, const std::string& where) {
    const Value& xyz = At(object, "Position", where);
    // The size is tested before the elements, so [1, 2] stops here and index 2 is never read.
    // Whole numbers and fractions are both accepted.
    if (!xyz.is_array() || xyz.size() != 3 || !xyz[0].is_number() || !xyz[1].is_number() ||
        !xyz[2].is_number())
        throw std::invalid_argument("scene.json: " + where + ".Position is not [x, y, z]");
    return {xyz[0].get<float>(), xyz[1].get<float>(), xyz[2].get<float>()};
}

// Gathers from the scene the numbers the design data is checked against: spawn points of each
// kind, energy ceiling and grid cells. It throws on a bad entry, so a returned value is complete.
DesignDataLimits LimitsOf(const Value& sceneValues) {
    DesignDataLimits limits;
    // The counts start from 0 because they are added up below. A negative count would tell the
    // stage checks that the number is unknown.
    limits.normalSpawnerCount = 0;
    limits.wildSpawnerCount = 0;
    const Value& spawners =
        At(At(sceneValues, "MonsterSpawnerManager", "scene"), "MonsterSpawners", "MonsterSpawnerManager");
    // The choice yields one of the two counters itself, and the increment applies to that one.
    // Flags false, true, false give 2 normal and 1 wild.
    for (const Value& spawner : spawners)
        ++(BoolAt(spawner, "IsWildSpawner", "MonsterSpawners") ? limits.wildSpawnerCount
                                                               : limits.normalSpawnerCount);
    const Value& maxEnergy =
        At(At(sceneValues, "EnergyBarManager", "scene"), "maxEnergy", "EnergyBarManager");
    const std::optional<int> energy = engine::json::IntegerOf<int>(maxEnergy);
    // The empty test comes first, since reading the value of an empty optional is not allowed.
    if (!energy || *energy < 1)
        throw std::invalid_argument(
            "scene.json: EnergyBarManager.maxEnergy must be a whole number of at least 1");
    limits.maxEnergy = *energy;
    const std::optional<float> interval = engine::json::FloatOf(
        At(At(sceneValues, "EnergyBarManager", "scene"), "energyRecoveryInterval", "EnergyBarManager"));
    // Written as "not above 0" so that NaN is refused as well. The interval is only checked here
    // and not stored in the limits.
    if (!interval || !(*interval > 0) || *interval > 3600)
        throw std::invalid_argument(
            "scene.json: EnergyBarManager.energyRecoveryInterval must be a number of seconds above 0");
    const Value& gridSize = At(At(sceneValues, "GridHandler", "scene"), "GridSize", "GridHandler");
    int cells[2] = {0, 0}; // columns, rows
    for (std::size_t i = 0; i < 2; ++i) {
        // The array and its size are tested before the element is read; anything else gives an
        // empty optional.
        const std::optional<int> side = gridSize.is_array() && gridSize.size() == 2
                                            ? engine::json::IntegerOf<int>(gridSize[i])
                                            : std::optional<int>();
        // A side that could not be read becomes 0, which the range test below refuses, so one
        // message covers every form of bad size.
        cells[i] = side.value_or(0);
    }
    // The upper limit also protects the product: at most 1000 times 1000, or 1000000 cells, which
    // fits an int. A grid of [6, 4] gives 24.
    if (cells[0] < 1 || cells[1] < 1 || cells[0] > 1000 || cells[1] > 1000)
        throw std::invalid_argument("scene.json: GridHandler.GridSize must be [columns, rows] of 1 to 1000");
    limits.gridCellCount = cells[0] * cells[1];
    // Adds the ids that the code itself names, so they are checked along with the data.
    FixedDesignIds::AddTo(limits);
    return limits;
}

// Keeps the effect templates of the asset lookup for the life of the scene.
class PrototypeStore final : public engine::Component {
public:
    // A scene of its own, so the templates are not among the objects of the game scene. They live
    // as long as this component.
    engine::Scene store{"Effect templates"};
    std::string TypeName() const override { return "PrototypeStore"; }
};

// One object per effect id with a looping "Bullet" state and its picture of the "effects" list, drawn at the
// size of the bullet shape at scale 1.
void MakeEffectTemplates(engine::GameObject& resourceObject, Resource& resource) {
    // Needs the effect list already filled, because it makes one template per entry. The store
    // sits on the resource object and so shares its life.
    auto& prototypes = resourceObject.AddComponent<PrototypeStore>();
    // One set of states is shared by all templates; each Animator receives the same pointer.
    auto states = std::make_shared<engine::AnimatorStates>(
        "effect placeholder", std::vector<engine::AnimationState>{{"Bullet", 1, true, "", {}}});
    // Taken by reference because the loop writes the template handle back into the entry.
    for (Resource::EffectAsset& effect : resource.effectBullets) {
        engine::GameObject& prototype = prototypes.store.Create(effect.name);
        prototype.AddComponent<engine::Animator>(states);
        prototype.AddComponent<engine::SpriteRenderer>().SetSprite(
            engine::SpriteId::Parse("effects/" + effect.name));
        // The handle does not own the template; the store does.
        effect.prototype = engine::Handle<const engine::GameObject>(&prototype);
    }
}

// Makes a child of the parent with one audio source and returns a handle to the source, not to the
// object.
engine::Handle<engine::AudioSource> AddSource(engine::Scene& scene, engine::GameObject& parent,
                                              std::string name, std::string clip, bool loop) {
    return &scene.Create(std::move(name), &parent).AddComponent<engine::AudioSource>(std::move(clip), loop);
}

// One child object per sound of data/assets.json.
void AddAudioSources(engine::Scene& scene, AudioManager& audio, const Value& sounds) {
    // The sources become children of the audio manager's object, which lets one switch on that
    // object reach all of them.
    engine::GameObject& object = audio.Owner();
    for (const Value& source : At(sounds, "sources", "sounds")) {
        const std::string name = TextAt(source, "name", "sounds.sources");
        // Checks the file against the names the code knows. The loop after this one checks the
        // other direction, so a sound can be neither unknown nor absent.
        bool known = false;
        for (std::string_view sound : AudioManager::SoundNames)
            known = known || sound == name;
        if (!known)
            throw std::invalid_argument("assets.json: sounds.sources has an unknown sound " + name);
        audio.Sounds[name] = AddSource(scene, object, name, name, false);
    }
    // Runs after all sources are read, since only then is a sound without an entry certain.
    for (std::string_view sound : AudioManager::SoundNames)
        if (!audio.Sounds.count(sound))
            throw std::invalid_argument("assets.json: sounds.sources has no " + std::string(sound));
    for (const Value& music : At(sounds, "music", "sounds")) {
        const std::string name = TextAt(music, "name", "sounds.music");
        // Picks the address of the member to fill, or null for a name that matches none. Music
        // loops, unlike the sounds.
        engine::Handle<engine::AudioSource>* field = name == "MainTheme"      ? &audio.MainTheme
                                                     : name == "NormalBattle" ? &audio.NormalBattle
                                                     : name == "BossBattle"   ? &audio.BossBattle
                                                                              : nullptr;
        if (!field)
            throw std::invalid_argument("assets.json: sounds.music has an unknown music " + name);
        *field = AddSource(scene, object, name, name, true);
    }
    // Pairs each list's key in the file with the member it fills, so one loop serves all three.
    const std::pair<const char*, std::vector<engine::Handle<engine::AudioSource>>*> lists[] = {
        {"AffectedAudioSources", &audio.AffectedAudioSources},
        {"DieAudioSources", &audio.DieAudioSources},
        {"Moves", &audio.Moves},
    };
    for (const auto& [listName, list] : lists) {
        const Value& entries = At(sounds, listName, "sounds");
        // Only the number of entries matters here; their contents are not read. The third entry of
        // Moves becomes an object "Moves2" with the clip "Moves/2".
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string index = engine::FormatUInt(i);
            list->push_back(
                AddSource(scene, object, listName + index, std::string(listName) + "/" + index, false));
        }
    }
}

// The starting mode comes from the scene file as a number and is cast to the enum.
void AddGameModeHandler(engine::Scene& scene, Game& game, const Value& sceneValues) {
    // The mode the scene starts in (Finish: no battle work on the main menu).
    auto& gameModeHandler = scene.Create("GameModeHandler").AddComponent<GameModeHandler>();
    gameModeHandler.GameMode = static_cast<GameModes>(
        IntAt(At(sceneValues, "GameModeHandler", "scene"), "GameMode", "GameModeHandler"));
    game.gameModeHandler = &gameModeHandler;
}

// The 13 picture lists and the effect templates of data/assets.json, checked against the design data.
void AddResource(engine::Scene& scene, Game& game, engine::IRandom& random, const std::string& assetsText,
                 const Value& assets, const DesignData& designData) {
    engine::GameObject& resourceObject = scene.Create("Resource");
    auto& resource = resourceObject.AddComponent<Resource>(random.Fork());
    // The names must be read before the two steps below: the check compares them with the design
    // data, and the templates are made from the effect list.
    resource.ReadAssetNames(assetsText);
    AssetRequirements::Check(resource, At(assets, "sounds", "assets"), designData);
    MakeEffectTemplates(resourceObject, resource);
    game.resource = &resource;
}

// One child per sound; the sound switch deactivates this whole object.
void AddAudioManager(engine::Scene& scene, Game& game, engine::IRandom& random, const Value& assets) {
    auto& audioManager = scene.Create("AudioManager").AddComponent<AudioManager>(random.Fork());
    // Uses the same "sounds" part that AddResource has already checked.
    AddAudioSources(scene, audioManager, At(assets, "sounds", "assets"));
    game.audioManager = &audioManager;
}

// The ten parents of battle objects, each at its scene position.
void AddTransParManager(engine::Scene& scene, Game& game, const Value& sceneValues) {
    // Each parent in the file fills the field found by its name. Positions are set after the
    // object is attached to the common parent.
    engine::GameObject& parentsObject = scene.Create("TransParManager");
    auto& transParManager = parentsObject.AddComponent<TransParManager>();
    for (const Value& parent :
         At(At(sceneValues, "TransParManager", "scene"), "Parents", "TransParManager")) {
        const std::string name = TextAt(parent, "Name", "TransParManager.Parents");
        // Gives the address of the handle to fill, or null when the name is not one of the known
        // parents.
        engine::Handle<engine::GameObject>* field = transParManager.Field(name);
        if (!field)
            throw std::invalid_argument("scene.json: TransParManager has an unknown parent " + name);
        engine::GameObject& object = scene.Create(name, &parentsObject);
        object.GetTransform().SetPosition(Position(parent, "TransParManager." + name));
        *field = &object;
    }
    // The second pass finds parents the file left out: their handle was never set, so it is not
    // alive.
    for (std::string_view name : TransParManager::ParentNames)
        if (!transParManager.Field(name)->Alive())
            throw std::invalid_argument("scene.json: TransParManager has no parent " + std::string(name));
    game.transParManager = &transParManager;
}

// The point skills aim at.
void AddSkillTarget(engine::Scene& scene, Game& game, const Value& sceneValues) {
    // An empty object that serves only as a position; moving the entry in the scene file moves the
    // point.
    engine::GameObject& skillTarget = scene.Create("SkillTarget");
    skillTarget.GetTransform().SetPosition(Position(At(sceneValues, "SkillTarget", "scene"), "SkillTarget"));
    game.skillTarget = &skillTarget;
}

} // namespace

Game& BuildCoreScene(engine::Scene& scene, const CoreSceneOptions& options) {
    // Checked before any file is read or object created. The pointer is null by default, so a
    // caller that forgets it gets this message.
    if (!options.random)
        throw std::invalid_argument("BuildCoreScene needs the random service");
    engine::IRandom& random = *options.random;
    const Value sceneValues = ParseJson(ReadText(options.dataRoot / "scene.json"), "scene.json");
    // The text is kept beside the parsed form because Resource reads its names from the text
    // itself.
    const std::string assetsText = ReadText(options.dataRoot / "assets.json");
    const Value assets = ParseJson(assetsText, "assets.json");

    // The design data of this start: loaded, then checked against the scene's spawn points and energy ceiling
    // and the ids the code names. The assets are checked against it once the Resource has read them.
    auto design = std::make_unique<DesignData>(DesignDataLoader::Load(options.dataRoot / "design"));
    // Comes before the first object is created, so bad design data leaves the scene as it was.
    DesignDataValidator::Check(*design, LimitsOf(sceneValues));
    // Refers to the data and not to the pointer. Handing the pointer to Game below does not move
    // the data, so this stays usable for the asset check.
    const DesignData& designData = *design;

    // Game: the root; its start-up runs at the first frame.
    engine::GameObject& root = scene.Create("Game");
    // An empty function counts as false, so the default wiring is used when none is given.
    std::unique_ptr<IGameWiring> wiring =
        options.makeWiring ? options.makeWiring() : std::make_unique<PlaceholderWiring>();
    Game& game = root.AddComponent<Game>(std::move(wiring));
    // Game takes over ownership here; the local pointer is null afterwards and must not be used.
    game.SetDesignData(std::move(design));

    AddGameModeHandler(scene, game, sceneValues);
    // Timer: lifetimes and the idle talk.
    game.timer = &scene.Create("Timer").AddComponent<Timer>(random.Fork());
    AddResource(scene, game, random, assetsText, assets, designData);
    AddAudioManager(scene, game, random, assets);
    AddTransParManager(scene, game, sceneValues);
    // The two pools; their templates come with the battle's unit templates.
    game.monsterGoPool = &scene.Create("MonsterGoPool").AddComponent<MonsterPool>();
    // Like the monster pool above, it is created without any template.
    game.deathWordsPool = &scene.Create("DeathWordsPool").AddComponent<DeathWordsPool>();
    AddSkillTarget(scene, game, sceneValues);
    // The reference belongs to an object of the scene, so it is valid no longer than the scene.
    return game;
}
