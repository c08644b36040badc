#pragma once

#include "core/data/DataEnums.h"
#include "engine/render/SpriteId.h"

#include <optional>

namespace engine {
class GameObject;
}

// Pictures and effect templates by the numeric ids of the design data. A lookup without an asset gives none,
// except through the class, machine-skill and currency tables, whose missing icon fails (std::out_of_range).
class IResource {
public:
    virtual ~IResource() = default;
    virtual std::optional<engine::SpriteId> GetHeroCardImage(int id) const = 0;
    virtual std::optional<engine::SpriteId> GetTecCardImage(int id) const = 0;
    virtual std::optional<engine::SpriteId> GetHeroQualityFrame(int quality) const = 0;
    // None for a class outside the icon table.
    virtual std::optional<engine::SpriteId> GetHeroClassIconImage(CombatHeroClass heroClass) const = 0;
    virtual std::optional<engine::SpriteId> GetCombatHumanImage(int id) const = 0;
    virtual std::optional<engine::SpriteId> GetEqLevelFrame(int level) const = 0;
    virtual std::optional<engine::SpriteId> GetEqCardImage(int id) const = 0;
    virtual std::optional<engine::SpriteId> GetHeroSkillIconImage(CombatHeroClass heroClass) const = 0;
    virtual std::optional<engine::SpriteId> GetMachineCardImage(int id) const = 0;
    virtual std::optional<engine::SpriteId> GetCombatMachineImage(int id) const = 0;
    // A random field picture 1 to 9, and 51 to 62 (both ends included).
    virtual std::optional<engine::SpriteId> GetCombatMachineLaJiImage() = 0;
    virtual std::optional<engine::SpriteId> GetCombatMachineDaLaJiImage() = 0;
    // LianNu 100, DiLei 101, GunMu 102; none for any other class.
    virtual std::optional<engine::SpriteId>
    GetMachinSkillIconImage(CombatMachineClass machineClass) const = 0;
    virtual std::optional<engine::SpriteId> GetGroupImage(int id) const = 0;
    // Yuanbao 0, Yuque 1; none for any other value.
    virtual std::optional<engine::SpriteId> GetCurrencyImage(CurrencyType type) const = 0;
    // The effect template (a prototype to copy), or null.
    virtual const engine::GameObject* GetEffectBullet(int id) const = 0;
};
