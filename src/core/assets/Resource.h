#pragma once

#include "core/assets/IResource.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class IRandom;
}

// The asset lookup of the game scene. The lists hold asset names as authored (decimal ids); Init builds one
// map per list from the name read as an integer. A name that is not a decimal integer, or two assets with
// the same number in one list, make Init throw std::invalid_argument naming the list and the asset.
class Resource final : public engine::Component, public IResource {
public:
    struct EffectAsset {
        std::string name;
        engine::Handle<const engine::GameObject> prototype;
    };
    // The 13 picture lists, in field order, by the list names of data/assets.json.
    static constexpr std::string_view PictureListNames[] = {
        "HeroCards",         "TecCards",     "heroQualityFrames", "combatHeroClassIcons", "combatHumans",
        "eqLevelFrames",     "eqCards",      "heroSkillIcons",    "MachineCards",         "combatMachines",
        "machineSkillIcons", "groupSprites", "currencySprites",
    };

    explicit Resource(std::unique_ptr<engine::IRandom> random);
    ~Resource() override;

    // Picture names by list (keys of PictureListNames) and the effect templates.
    std::map<std::string, std::vector<std::string>, std::less<>> pictureLists;
    std::vector<EffectAsset> effectBullets;

    // Reads the "pictures" and "effectBullets" names of data/assets.json into the lists (prototypes unset).
    // Throws std::invalid_argument naming what is malformed or missing.
    void ReadAssetNames(std::string_view assetsJsonText);

    // Rebuilds every map from the lists, in field order.
    void Init();

    std::optional<engine::SpriteId> GetHeroCardImage(int id) const override;
    std::optional<engine::SpriteId> GetTecCardImage(int id) const override;
    std::optional<engine::SpriteId> GetHeroQualityFrame(int quality) const override;
    std::optional<engine::SpriteId> GetHeroClassIconImage(CombatHeroClass heroClass) const override;
    std::optional<engine::SpriteId> GetCombatHumanImage(int id) const override;
    std::optional<engine::SpriteId> GetEqLevelFrame(int level) const override;
    std::optional<engine::SpriteId> GetEqCardImage(int id) const override;
    std::optional<engine::SpriteId> GetHeroSkillIconImage(CombatHeroClass heroClass) const override;
    std::optional<engine::SpriteId> GetMachineCardImage(int id) const override;
    std::optional<engine::SpriteId> GetCombatMachineImage(int id) const override;
    std::optional<engine::SpriteId> GetCombatMachineLaJiImage() override;
    std::optional<engine::SpriteId> GetCombatMachineDaLaJiImage() override;
    std::optional<engine::SpriteId> GetMachinSkillIconImage(CombatMachineClass machineClass) const override;
    std::optional<engine::SpriteId> GetGroupImage(int id) const override;
    std::optional<engine::SpriteId> GetCurrencyImage(CurrencyType type) const override;
    const engine::GameObject* GetEffectBullet(int id) const override;

    // The icon number of a hero class (class and skill icons); 0 for a value outside the table.
    static int HeroClassIconNumber(CombatHeroClass heroClass);

    std::string TypeName() const override { return "Resource"; }

private:
    std::optional<engine::SpriteId> Find(std::string_view list, int id) const;
    // A table icon: missing fails.
    engine::SpriteId Require(std::string_view list, int id) const;

    std::unique_ptr<engine::IRandom> r;
    std::map<std::string, std::map<int, engine::SpriteId>, std::less<>> _maps;
    std::map<int, engine::Handle<const engine::GameObject>> _effectMap;
};
