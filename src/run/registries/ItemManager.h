#pragma once

#include "run/registries/RegistryList.h"

#include <vector>

class Item;

// The dropped wallets and chests on the field. A listed object's OnPickUp unlists and destroys it.
class ItemManager {
public:
    ItemManager() = default;
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    // Appends it and watches its OnPickUp (an object already listed is not listed twice).
    void AddList(Item& item);
    // Unlists it (its watch ended first) and destroys its object.
    void RemoveList(Item& item);
    // Destroys every listed object and empties the list.
    void ClearList();

    std::vector<Item*> ItemList() const { return _list.Live(); }
    int Count() const { return _list.Count(); }

private:
    RegistryList<Item> _list;
};
