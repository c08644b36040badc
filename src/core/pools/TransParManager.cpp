/*
 * Resolves the name of a battle parent to its scene object: Parent finds the handle through Field
 * and reads it anew on each call, so an unknown name and an unset handle end in the same error.
 */
#include "core/pools/TransParManager.h"

#include <stdexcept>

engine::Handle<engine::GameObject>* TransParManager::Field(std::string_view name) {
    // Must keep the order of ParentNames, as the loop pairs them by index.
    engine::Handle<engine::GameObject>* fields[] = {
        &HeroTransPar, &HeroBulletTransPar, &MachineTransPar, &MonsterTransPar,    &MonsterBulletTransPar,
        &CoinTransPar, &ItemTransPar,       &TombTransPar,    &DeathWordsTransPar, &Effect,
    };
    for (std::size_t i = 0; i < std::size(ParentNames); ++i)
        if (ParentNames[i] == name)
            return fields[i];
    return nullptr;
}

engine::GameObject& TransParManager::Parent(std::string_view name, std::string_view user) {
    engine::Handle<engine::GameObject>* field = Field(name);
    engine::GameObject* parent = field ? field->Get() : nullptr;
    if (!parent)
        throw std::logic_error(std::string(user) + ": TransParManager." + std::string(name) + " is not set");
    return *parent;
}
