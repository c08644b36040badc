/*
 * Ties a listed tomb's life to its pickup: the watch's callback runs the same removal that callers
 * can use directly.
 */
#include "run/registries/TombManager.h"

#include "battle/pickups/Pickups.h"

void TombManager::AddList(Tomb& tomb) {
    _list.Watch(tomb, tomb.OnPickUp, [this](Tomb& object) { RemoveList(object); });
}

void TombManager::RemoveList(Tomb& tomb) {
    _list.RemoveAndDestroy(tomb);
}

void TombManager::ClearList() {
    _list.DestroyAll();
}
