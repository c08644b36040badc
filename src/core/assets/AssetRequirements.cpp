/*
 * Compares what the design rows and the code ask for with what assets.json names, and gathers the
 * differences as text lines. PicturesOfTheRows and PicturesOfTheCode build lists of wanted
 * pictures, which MissingPictures looks up among the ids parsed from the resource's names; effects
 * and sounds have checks of their own. Validate runs the checks in a fixed order and joins their
 * lines, and Check turns a non-empty result into one exception. The names must have been read into
 * the Resource first.
 */
#include "core/assets/AssetRequirements.h"

#include "core/assets/AudioManager.h"
#include "core/assets/Resource.h"
#include "core/data/DesignData.h"
#include "core/data/DesignDataError.h"
#include "core/game/FixedDesignIds.h"
#include "engine/json/JsonRead.h"
#include "engine/util/NumberText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace AssetRequirements {
namespace {

// The index counts from 0 as in the JSON list: file HeroDataSO.json, list datas and i 3 give
// "HeroDataSO.json datas[3]", to which the callers append the field.
std::string Row(const std::string& file, std::string_view list, std::size_t i) {
    return file + " " + std::string(list) + "[" + engine::FormatUInt(i) + "]";
}

// The ids of one list of names; names Init would refuse are reported and left out.
std::set<int> IdsOf(std::string_view where, const std::vector<std::string>& names,
                    std::vector<std::string>* errors) {
    // A null errors keeps this silent while the ids are still collected, so a lookup can use it
    // without repeating the complaints that Validate has asked for.
    std::set<int> ids;
    for (const std::string& name : names) {
        const std::optional<int> id = engine::TryParseInt(name);
        if (!id) {
            if (errors)
                errors->push_back("assets.json: " + std::string(where) + ": '" + name +
                                  "' is not named by a decimal id");
        } else if (!ids.insert(*id).second && errors) {
            // Reached once for each repeat, so three names with id 5 give two lines. The insert
            // stands before the test of errors in the condition, since the id must be stored with
            // a null errors too.
            errors->push_back("assets.json: " + std::string(where) + ": two assets are numbered " +
                              engine::FormatInt(*id));
        }
    }
    return ids;
}

std::vector<std::string> EffectNames(const Resource& resource) {
    std::vector<std::string> names;
    for (const Resource::EffectAsset& effect : resource.effectBullets)
        names.push_back(effect.name);
    return names;
}

// A list of the sounds object: missing or not a list is an error of its own.
const engine::json::Value* List(const engine::json::Value& sounds, const char* name,
                                std::vector<std::string>& errors) {
    // The key is tested before it is indexed, because indexing a const JSON object with an absent
    // key is not allowed in nlohmann::json.
    if (!sounds.is_object() || !sounds.contains(name) || !sounds[name].is_array()) {
        errors.push_back(std::string("assets.json: sounds.") + name + ": is missing or not a list");
        return nullptr;
    }
    return &sounds[name];
}

std::set<std::string> NamesIn(const engine::json::Value& list) {
    std::set<std::string> names;
    for (const auto& entry : list)
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
            names.insert(entry["name"].get<std::string>());
    return names;
}

} // namespace

std::vector<Picture> PicturesOfTheRows(const DesignData& design) {
    const ConfigSO& so = design.configSO;
    // Rows are not merged: when two heroes share a missing card, each gets its own line with its
    // own row. The list names are string literals, so the views in Picture stay valid after this
    // returns.
    std::vector<Picture> pictures;
    for (std::size_t i = 0; i < so.HeroDataSO.datas.size(); ++i) {
        const HeroData& h = so.HeroDataSO.datas[i];
        const std::string row = Row("HeroDataSO.json", "datas", i);
        pictures.push_back({row + ".CardSpriteId", "HeroCards", h.CardSpriteId});
        pictures.push_back({row + ".CombatSpriteId", "combatHumans", h.CombatSpriteId});
        pictures.push_back({row + ".Quality", "heroQualityFrames", h.Quality});
    }
    for (std::size_t i = 0; i < so.TecDataSO.datas.size(); ++i)
        pictures.push_back(
            {Row("TecDataSO.json", "datas", i) + ".ImgId", "TecCards", so.TecDataSO.datas[i].ImgId});
    for (std::size_t i = 0; i < so.EqDataSO.Datas.size(); ++i) {
        const EqData& e = so.EqDataSO.Datas[i];
        const std::string row = Row("EqDataSO.json", "Datas", i);
        pictures.push_back({row + ".ImageId", "eqCards", e.ImageId});
        pictures.push_back({row + ".Level", "eqLevelFrames", e.Level});
    }
    for (std::size_t i = 0; i < so.MachineDataSO.datas.size(); ++i) {
        const MachineData& m = so.MachineDataSO.datas[i];
        const std::string row = Row("MachineDataSO.json", "datas", i);
        pictures.push_back({row + ".CardSpriteId", "MachineCards", m.CardSpriteId});
        // The two junk classes draw a random picture instead of their own.
        if (m.CombatMachineClass != CombatMachineClass::LaJi &&
            m.CombatMachineClass != CombatMachineClass::DaLaJi)
            pictures.push_back({row + ".CombatSpriteId", "combatMachines", m.CombatSpriteId});
    }
    // Monsters are walked by id, so the line names the MonsterId instead of a position; their
    // pictures share the combatHumans list with the heroes.
    for (const auto& [id, m] : design.dataTable.MonsterDatas)
        pictures.push_back(
            {"monsters.json MonsterId " + engine::FormatInt(id) + ", ImageId", "combatHumans", m.ImageId});
    for (std::size_t i = 0; i < so.GoodsDataSo.datas.size(); ++i) {
        const GoodsData& g = so.GoodsDataSo.datas[i];
        // A Ling row has its picture under its own goods id; other goods classes ask for no
        // picture here.
        if (g.goodsClass == GoodsClass::Ling)
            pictures.push_back({Row("GoodsDataSo.json", "datas", i) + ".id", "groupSprites", g.id});
    }
    return pictures;
}

std::vector<Picture> PicturesOfTheCode() {
    std::vector<Picture> pictures;
    // Both ends are included, so 51 to 62 adds twelve entries with the same text, and equal ends
    // add one.
    const auto add = [&](const std::string& what, std::string_view list, int first, int last) {
        for (int id = first; id <= last; ++id)
            pictures.push_back({what, list, id});
    };
    add("the pooled monster's placeholder", "combatHumans", 1001, 1001);
    // These ids repeat the ranges drawn in Resource::GetCombatMachineLaJiImage and
    // GetCombatMachineDaLaJiImage and must change together with them, or a random draw could hit a
    // picture that was not checked.
    add("LaJi's random field pictures 1 to 9", "combatMachines", 1, 9);
    add("DaLaJi's random field pictures 51 to 62", "combatMachines", 51, 62);
    for (int value = 0; value <= CombatHeroClassMax; ++value) {
        const std::string what = "the icon of hero class " + engine::FormatInt(value);
        // A class absent from the icon table gives 0, and picture 0 is then wanted in both lists
        // under that class's number.
        const int icon = Resource::HeroClassIconNumber(static_cast<CombatHeroClass>(value));
        add(what, "combatHeroClassIcons", icon, icon);
        add(what, "heroSkillIcons", icon, icon);
    }
    // 100, 101 and 102 are the ids Resource::GetMachinSkillIconImage requires; there an absent one
    // throws when the icon is asked for, here it is found beforehand.
    add("the skill icons of LianNu, DiLei and GunMu", "machineSkillIcons", 100, 102);
    add("the Yuanbao and Yuque pictures", "currencySprites", 0, 1);
    add("the hero quality frames 1 to 5", "heroQualityFrames", 1, 5);
    add("the equipment level frames 1 to 5", "eqLevelFrames", 1, 5);
    for (int group : FixedDesignIds::PlayableGroups)
        add("the Ling goods of the playable groups", "groupSprites", group, group);
    return pictures;
}

std::vector<std::string> MissingPictures(const Resource& resource, const std::vector<Picture>& pictures) {
    // Ids are parsed once per list, then looked up for each wanted picture. The keys are views of
    // the strings in resource.pictureLists, so this map must not outlive them.
    std::map<std::string_view, std::set<int>> lists;
    for (const auto& [list, names] : resource.pictureLists)
        lists[list] = IdsOf(list, names, nullptr);
    std::vector<std::string> errors;
    for (const Picture& picture : pictures) {
        const auto list = lists.find(picture.list);
        if (list == lists.end() || !list->second.contains(picture.id))
            errors.push_back("assets.json: pictures." + std::string(picture.list) + ": no picture " +
                             engine::FormatInt(picture.id) + ", named by " + picture.namedBy);
    }
    return errors;
}

std::vector<std::string> MissingEffects(const Resource& resource) {
    const std::set<int> authored = IdsOf("effectBullets", EffectNames(resource), nullptr);
    std::vector<std::string> errors;
    for (int id : EffectIds)
        if (!authored.contains(id))
            errors.push_back("assets.json: effectBullets: no template " + engine::FormatInt(id) +
                             ", which a bullet pattern plays");
    return errors;
}

std::vector<std::string> SoundErrors(const engine::json::Value& sounds) {
    std::vector<std::string> errors;
    // A list that is missing costs one line from List, and its names are then not reported one by
    // one.
    if (const auto* music = List(sounds, "music", errors)) {
        const std::set<std::string> names = NamesIn(*music);
        // PlayMusic counts from 1 and the array from 0, hence the + 1: BossBattle at index 2 is
        // reported as music 3.
        for (std::size_t i = 0; i < std::size(MusicNames); ++i)
            if (!names.contains(std::string(MusicNames[i])))
                errors.push_back("assets.json: sounds.music: no " + std::string(MusicNames[i]) + " (music " +
                                 engine::FormatUInt(i + 1) + ")");
    }
    if (const auto* sources = List(sounds, "sources", errors)) {
        const std::set<std::string> names = NamesIn(*sources);
        for (std::string_view name : AudioManager::SoundNames)
            if (!names.contains(std::string(name)))
                errors.push_back("assets.json: sounds.sources: no " + std::string(name));
    }
    // One of each is drawn per hit and per death.
    for (const char* name : {"AffectedAudioSources", "DieAudioSources"})
        if (const auto* list = List(sounds, name, errors); list && list->empty())
            errors.push_back(std::string("assets.json: sounds.") + name + ": must hold at least one sound");
    if (const auto* moves = List(sounds, "Moves", errors)) {
        // A longer list is accepted. With 40 entries the line reads "has 40 entries, at least 58
        // needed (moves 0 to 57 are played)", and the positions of those 40 are still checked
        // below.
        if (moves->size() < MoveCount)
            errors.push_back("assets.json: sounds.Moves: has " + engine::FormatUInt(moves->size()) +
                             " entries, at least " + engine::FormatUInt(MoveCount) + " needed (moves 0 to " +
                             engine::FormatUInt(MoveCount - 1) + " are played)");
        // The scene makes source i from entry i, so an entry's own index must be its position.
        for (std::size_t i = 0; i < moves->size(); ++i) {
            const auto& entry = (*moves)[i];
            if (!entry.is_object() || !entry.contains("index"))
                continue;
            const auto& index = entry["index"];
            if (engine::json::IntegerOf<std::int64_t>(index) != static_cast<std::int64_t>(i))
                errors.push_back("assets.json: sounds.Moves[" + engine::FormatUInt(i) +
                                 "].index: must be its position " + engine::FormatUInt(i) + ", found " +
                                 index.dump());
        }
    }
    return errors;
}

std::vector<std::string> Validate(const Resource& resource, const engine::json::Value& sounds,
                                  const DesignData& design) {
    std::vector<std::string> errors;
    // Called for the complaints alone; the returned ids are dropped. The Missing functions below
    // pass null for errors, so a bad or repeated name is reported once.
    for (const auto& [list, names] : resource.pictureLists)
        IdsOf("pictures." + list, names, &errors);
    IdsOf("effectBullets", EffectNames(resource), &errors);
    const auto append = [&](std::vector<std::string> more) {
        errors.insert(errors.end(), std::make_move_iterator(more.begin()),
                      std::make_move_iterator(more.end()));
    };
    append(MissingPictures(resource, PicturesOfTheRows(design)));
    append(MissingPictures(resource, PicturesOfTheCode()));
    append(MissingEffects(resource));
    append(SoundErrors(sounds));
    return errors;
}

void Check(const Resource& resource, const engine::json::Value& sounds, const DesignData& design) {
    // The failures are gathered before throwing, so one run shows the whole list: two failures
    // give "the assets have 2 error(s):" followed by two lines.
    const std::vector<std::string> errors = Validate(resource, sounds, design);
    if (errors.empty())
        return;
    std::string message = "the assets have " + engine::FormatUInt(errors.size()) + " error(s):";
    for (const std::string& error : errors)
        message += "\n" + error;
    throw DesignDataError(message);
}

} // namespace AssetRequirements
