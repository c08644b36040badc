#pragma once

#include "engine/base/ReferenceMap.h"

// The parts a unit's template binds (handles to its children and components), listed once per class: a copy
// of a live unit takes them over, and a copied tree then points them at the copy's own parts.
//     using Parts = BoundParts<&CombatMonster::MonsterRadar, &CombatMonster::MoveToTransform>;
template <auto... Parts> struct BoundParts {
    template <class T> static void Copy(const T& from, T& to) { ((to.*Parts = from.*Parts), ...); }
    template <class T> static void Remap(T& self, const engine::ReferenceMap& map) {
        ((self.*Parts = map.Remap(self.*Parts)), ...);
    }
};
