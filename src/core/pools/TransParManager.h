#pragma once

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Handle.h"

#include <string>
#include <string_view>

// The scene parents under which each kind of battle object is placed.
class TransParManager final : public engine::Component {
public:
    static constexpr std::string_view ParentNames[] = {
        "HeroTransPar",    "HeroBulletTransPar",    "MachineTransPar",
        "MonsterTransPar", "MonsterBulletTransPar", "CoinTransPar",
        "ItemTransPar",    "TombTransPar",          "DeathWordsTransPar",
        "Effect",
    };

    engine::Handle<engine::GameObject> HeroTransPar;
    engine::Handle<engine::GameObject> HeroBulletTransPar; // hero and machine bullets
    engine::Handle<engine::GameObject> MachineTransPar;
    engine::Handle<engine::GameObject> MonsterTransPar;
    engine::Handle<engine::GameObject> MonsterBulletTransPar;
    engine::Handle<engine::GameObject> CoinTransPar;
    engine::Handle<engine::GameObject> ItemTransPar; // wallets and chests
    engine::Handle<engine::GameObject> TombTransPar;
    engine::Handle<engine::GameObject> DeathWordsTransPar;
    engine::Handle<engine::GameObject> Effect;

    // The field of a parent name (one of ParentNames); nullptr for any other name.
    engine::Handle<engine::GameObject>* Field(std::string_view name);
    // The live parent of that name; std::logic_error "<user>: TransParManager.<name> is not set" without one.
    engine::GameObject& Parent(std::string_view name, std::string_view user);

    std::string TypeName() const override { return "TransParManager"; }
};
