/*
 * Keeps a hero's pieces in a list, numbering each copy as it arrives so that removal and lookup
 * can tell equal ids apart. Adding and removing both send the update event, a removal even when
 * nothing matched.
 */
#include "run/roster/EqManager.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"

#include <algorithm>

void EqManager::AddEqList(int id) {
    Equipment piece = Equipment::FromId(id);
    piece.Serial = _serials.Next();
    List.push_back(std::move(piece));
    Game::SendEvent(GameEvents::Stage_StageHeroEqManager_Update);
}

void EqManager::RemoveEqList(const Equipment& equipment) {
    const auto same = [&equipment](const Equipment& held) {
        return equipment.Serial != 0 ? held.Serial == equipment.Serial : held.EqId == equipment.EqId;
    };
    auto it = std::find_if(List.begin(), List.end(), same);
    // The argument may refer to an element of List itself, so it must not be read after the erase.
    if (it != List.end())
        List.erase(it);
    Game::SendEvent(GameEvents::Stage_StageHeroEqManager_Update);
}

bool EqManager::Holds(int eqId) const {
    return std::any_of(List.begin(), List.end(), [eqId](const Equipment& eq) { return eq.EqId == eqId; });
}

// The result points into List; adding or removing a piece can invalidate it.
const Equipment* EqManager::Find(int serial) const {
    auto it =
        std::find_if(List.begin(), List.end(), [serial](const Equipment& eq) { return eq.Serial == serial; });
    return it == List.end() ? nullptr : &*it;
}
