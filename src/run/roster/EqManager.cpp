#include "run/roster/EqManager.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"

#include <algorithm>

void EqManager::AddEqList(int id) {
    List.push_back(Equipment::FromId(id));
    Game::SendEvent(GameEvents::Stage_StageHeroEqManager_Update);
}

void EqManager::RemoveEqList(const Equipment& equipment) {
    auto it = std::find(List.begin(), List.end(), equipment);
    if (it != List.end())
        List.erase(it);
    Game::SendEvent(GameEvents::Stage_StageHeroEqManager_Update);
}

bool EqManager::Holds(int eqId) const {
    return std::any_of(List.begin(), List.end(), [eqId](const Equipment& eq) { return eq.EqId == eqId; });
}
