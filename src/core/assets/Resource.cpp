/*
 * Turns the asset names of assets.json into lookups from a number to a sprite or an effect
 * template. ReadAssetNames fills the name lists, the prototypes are bound to the effects from
 * outside, and Init then parses the names into the maps that the getters read; before Init nothing
 * is found. Plain getters return none for an absent id, while icons chosen through a class,
 * machine or currency table must exist and throw otherwise.
 */
#include "core/assets/Resource.h"

#include "engine/base/GameObject.h"
#include "engine/json/Json.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

struct ClassIcon {
    CombatHeroClass heroClass;
    int icon;
};
// Icon numbers start at 1 because HeroClassIconNumber returns 0 for a class that is not listed; an
// entry with icon 0 would count as having no icon.
constexpr ClassIcon ClassIcons[] = {
    {CombatHeroClass::ShangGu, 1},    {CombatHeroClass::MeiRen, 2},   {CombatHeroClass::GongJiang, 3},
    {CombatHeroClass::ZhanShi, 4},    {CombatHeroClass::SheShou, 5},  {CombatHeroClass::FaShi, 6},
    {CombatHeroClass::JunShi, 7},     {CombatHeroClass::SiShi, 8},    {CombatHeroClass::NuShou, 9},
    {CombatHeroClass::TongShuai, 10}, {CombatHeroClass::TianShi, 11}, {CombatHeroClass::DuDu, 12},
    {CombatHeroClass::DaDao, 13},     {CombatHeroClass::DaDun, 14},   {CombatHeroClass::ShenYi, 15},
    {CombatHeroClass::FeiJiang, 16},  {CombatHeroClass::MouShi, 17},  {CombatHeroClass::ChangQiang, 18},
};

int ParseAssetId(std::string_view list, const std::string& name) {
    std::optional<int> id = engine::TryParseInt(name);
    if (!id)
        throw std::invalid_argument("Resource: asset '" + name + "' of " + std::string(list) +
                                    " is not named by a decimal id");
    return *id;
}

std::vector<std::string> ReadNames(const engine::json::Value& list, const std::string& where) {
    if (!list.is_array())
        throw std::invalid_argument("assets.json: " + where + " is not a list");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        // Tested left to right, so "name" is read only from an object that has it. A third entry
        // without a name fails as "assets.json: pictures.TecCards[2] has no name text".
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            throw std::invalid_argument("assets.json: " + where + "[" + engine::FormatUInt(i) +
                                        "] has no name text");
        names.push_back(entry["name"].get<std::string>());
    }
    return names;
}

} // namespace

Resource::Resource(std::unique_ptr<engine::IRandom> random) : r(std::move(random)) {
    if (!r)
        throw std::invalid_argument("Resource needs a random generator");
}

Resource::~Resource() = default;

void Resource::ReadAssetNames(std::string_view assetsJsonText) {
    engine::json::Value root;
    engine::json::ParseError error;
    if (!engine::json::Parse(assetsJsonText, root, error))
        throw std::invalid_argument("assets.json:" + error.ToString());
    if (!root.is_object() || !root.contains("pictures") || !root["pictures"].is_object())
        throw std::invalid_argument("assets.json: no \"pictures\" object");
    const auto& pictures = root["pictures"];
    // The lists wanted are set by PictureListNames, not by the file: a listed one that is absent
    // throws, and an extra one in the file is ignored.
    for (std::string_view list : PictureListNames) {
        const std::string key(list);
        if (!pictures.contains(key))
            throw std::invalid_argument("assets.json: pictures has no list " + key);
        pictureLists[key] = ReadNames(pictures[key], "pictures." + key);
    }
    if (!root.contains("effectBullets"))
        throw std::invalid_argument("assets.json: no \"effectBullets\" list");
    // Every effect starts again with an empty prototype handle, so the templates have to be bound
    // after this call and before Init, which copies the handles.
    effectBullets.clear();
    for (std::string& name : ReadNames(root["effectBullets"], "effectBullets"))
        effectBullets.push_back(EffectAsset{std::move(name), {}});
}

void Resource::Init() {
    // Both maps are built aside and moved in at the end, so a bad or repeated name throws with the
    // earlier lookups still in place.
    std::map<std::string, std::map<int, engine::SpriteId>, std::less<>> maps;
    for (std::string_view list : PictureListNames) {
        // The entry is made even if no names were read, which leaves an empty map for that list.
        auto& map = maps[std::string(list)];
        auto names = pictureLists.find(list);
        if (names == pictureLists.end())
            continue;
        for (const std::string& name : names->second) {
            const int id = ParseAssetId(list, name);
            // emplace keeps the first entry and reports a second with the same number, so a clash
            // throws instead of one picture hiding another.
            if (!map.emplace(id, engine::SpriteId{std::string(list), id}).second)
                throw std::invalid_argument("Resource: " + std::string(list) + " has two assets numbered " +
                                            engine::FormatInt(id));
        }
    }
    std::map<int, engine::Handle<const engine::GameObject>> effects;
    for (const EffectAsset& effect : effectBullets) {
        const int id = ParseAssetId("effectBullets", effect.name);
        // Stores a copy of the handle, so a prototype bound after Init is not seen until Init runs
        // again.
        if (!effects.emplace(id, effect.prototype).second)
            throw std::invalid_argument("Resource: effectBullets has two assets numbered " +
                                        engine::FormatInt(id));
    }
    _maps = std::move(maps);
    _effectMap = std::move(effects);
}

std::optional<engine::SpriteId> Resource::Find(std::string_view list, int id) const {
    auto map = _maps.find(list);
    if (map == _maps.end())
        return std::nullopt;
    auto found = map->second.find(id);
    if (found == map->second.end())
        return std::nullopt;
    return found->second;
}

// For ids that the code's own tables choose: an absent one means the assets do not fit the code,
// so it throws instead of returning none.
engine::SpriteId Resource::Require(std::string_view list, int id) const {
    std::optional<engine::SpriteId> found = Find(list, id);
    if (!found)
        throw std::out_of_range("Resource: " + std::string(list) + " has no asset " + engine::FormatInt(id));
    return *found;
}

int Resource::HeroClassIconNumber(CombatHeroClass heroClass) {
    for (const ClassIcon& entry : ClassIcons)
        if (entry.heroClass == heroClass)
            return entry.icon;
    return 0;
}

std::optional<engine::SpriteId> Resource::GetHeroCardImage(int id) const {
    return Find("HeroCards", id);
}
std::optional<engine::SpriteId> Resource::GetTecCardImage(int id) const {
    return Find("TecCards", id);
}
std::optional<engine::SpriteId> Resource::GetHeroQualityFrame(int quality) const {
    return Find("heroQualityFrames", quality);
}
std::optional<engine::SpriteId> Resource::GetHeroClassIconImage(CombatHeroClass heroClass) const {
    // Two kinds of absence differ: a class outside the table gives none, while a listed class such
    // as FaShi, icon 6, throws if combatHeroClassIcons lacks 6.
    const int icon = HeroClassIconNumber(heroClass);
    if (icon == 0)
        return std::nullopt;
    return Require("combatHeroClassIcons", icon);
}
std::optional<engine::SpriteId> Resource::GetCombatHumanImage(int id) const {
    return Find("combatHumans", id);
}
std::optional<engine::SpriteId> Resource::GetEqLevelFrame(int level) const {
    return Find("eqLevelFrames", level);
}
std::optional<engine::SpriteId> Resource::GetEqCardImage(int id) const {
    return Find("eqCards", id);
}
std::optional<engine::SpriteId> Resource::GetHeroSkillIconImage(CombatHeroClass heroClass) const {
    const int icon = HeroClassIconNumber(heroClass);
    if (icon == 0)
        return std::nullopt;
    return Require("heroSkillIcons", icon);
}
std::optional<engine::SpriteId> Resource::GetMachineCardImage(int id) const {
    return Find("MachineCards", id);
}
std::optional<engine::SpriteId> Resource::GetCombatMachineImage(int id) const {
    return Find("combatMachines", id);
}
std::optional<engine::SpriteId> Resource::GetCombatMachineLaJiImage() {
    // The upper bound is exclusive, so this draws 1 to 9. The lookup is Find, so a drawn id
    // without a picture gives none.
    return Find("combatMachines", r->Next(1, 10));
}
std::optional<engine::SpriteId> Resource::GetCombatMachineDaLaJiImage() {
    // Draws 51 to 62, the same pictures PicturesOfTheCode asks for.
    return Find("combatMachines", r->Next(51, 63));
}
std::optional<engine::SpriteId> Resource::GetMachinSkillIconImage(CombatMachineClass machineClass) const {
    switch (machineClass) {
    case CombatMachineClass::LianNu:
        return Require("machineSkillIcons", 100);
    case CombatMachineClass::DiLei:
        return Require("machineSkillIcons", 101);
    case CombatMachineClass::GunMu:
        return Require("machineSkillIcons", 102);
    default:
        return std::nullopt;
    }
}
std::optional<engine::SpriteId> Resource::GetGroupImage(int id) const {
    return Find("groupSprites", id);
}
std::optional<engine::SpriteId> Resource::GetCurrencyImage(CurrencyType type) const {
    switch (type) {
    case CurrencyType::Yuanbao:
        return Require("currencySprites", 0);
    case CurrencyType::Yuque:
        return Require("currencySprites", 1);
    }
    // Reached for a value outside the two enumerators, which a cast from a number can produce.
    return std::nullopt;
}
const engine::GameObject* Resource::GetEffectBullet(int id) const {
    auto found = _effectMap.find(id);
    // Null has two causes: no effect with this id, or a handle that yields no object.
    return found == _effectMap.end() ? nullptr : found->second.Get();
}
