/*
 * Lists items until a pickup, a direct removal or a clear unlists and destroys them.
 */
#include "run/registries/ItemManager.h"

#include "battle/pickups/Pickups.h"

void ItemManager::AddList(Item& item) {
    _list.Watch(item, item.OnPickUp, [this](Item& object) { RemoveList(object); });
}

void ItemManager::RemoveList(Item& item) {
    _list.RemoveAndDestroy(item);
}

void ItemManager::ClearList() {
    _list.DestroyAll();
}
