#include "core/pools/TransParManager.h"

engine::Handle<engine::GameObject>* TransParManager::Field(std::string_view name) {
    engine::Handle<engine::GameObject>* fields[] = {
        &HeroTransPar, &HeroBulletTransPar, &MachineTransPar, &MonsterTransPar,    &MonsterBulletTransPar,
        &CoinTransPar, &ItemTransPar,       &TombTransPar,    &DeathWordsTransPar, &Effect,
    };
    for (std::size_t i = 0; i < std::size(ParentNames); ++i)
        if (ParentNames[i] == name)
            return fields[i];
    return nullptr;
}
