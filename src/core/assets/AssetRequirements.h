#pragma once

#include "engine/json/Json.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct DesignData;
class Resource;

// What the design rows and the game's own code ask of data/assets.json. The start-up check of the game
// scene and the data tests both take the lists from here.
namespace AssetRequirements {

// A picture that must be in a list; namedBy says who asks for it (a design file, row and field, or the code).
struct Picture {
    std::string namedBy;
    std::string_view list; // one of Resource::PictureListNames
    int id;
};

// Card, field and frame pictures of the hero, tech, equipment, machine and monster rows, and the group
// pictures of the Ling goods.
std::vector<Picture> PicturesOfTheRows(const DesignData& design);
// The placeholder monster, the junk machines' random pictures, the class, skill, machine-skill and currency
// icons, the quality and level frames and the playable groups' pictures.
std::vector<Picture> PicturesOfTheCode();

// The effect templates of every attack, skill and passive piece pattern.
inline constexpr int EffectIds[] = {2,   8,   12,  15,  21,  28,  32,  33,  34,  35,  37,  40,
                                    54,  60,  61,  66,  69,  70,  73,  80,  83,  96,  141, 151,
                                    195, 200, 227, 238, 254, 601, 602, 603, 604, 610, 611, 882};
// Music 1, 2 and 3.
inline constexpr std::string_view MusicNames[] = {"MainTheme", "NormalBattle", "BossBattle"};
// The patterns and the merchant window play moves 0 to 57; an index nothing plays still needs its entry.
inline constexpr std::size_t MoveCount = 58;

// Each returns one line per failure naming the file, the list or entry, and who needs it. They read the
// names as Resource::ReadAssetNames left them (Init is not needed).
std::vector<std::string> MissingPictures(const Resource& resource, const std::vector<Picture>& pictures);
std::vector<std::string> MissingEffects(const Resource& resource);
// Over the "sounds" object of data/assets.json.
std::vector<std::string> SoundErrors(const engine::json::Value& sounds);

// All of the above, and asset names Resource::Init would refuse (not a decimal id, or a number twice in
// one list).
std::vector<std::string> Validate(const Resource& resource, const engine::json::Value& sounds,
                                  const DesignData& design);
// Throws DesignDataError listing every failure, one per line.
void Check(const Resource& resource, const engine::json::Value& sounds, const DesignData& design);

} // namespace AssetRequirements
