#pragma once

#include "run/registries/RegistryList.h"

#include <vector>

class Tomb;

// The dropped tombs on the field. A listed object's OnPickUp unlists and destroys it.
class TombManager {
public:
    TombManager() = default;
    TombManager(const TombManager&) = delete;
    TombManager& operator=(const TombManager&) = delete;

    // Appends it and watches its OnPickUp (an object already listed is not listed twice).
    void AddList(Tomb& tomb);
    // Unlists it (its watch ended first) and destroys its object.
    void RemoveList(Tomb& tomb);
    // Destroys every listed object and empties the list.
    void ClearList();

    std::vector<Tomb*> TombList() const { return _list.Live(); }
    int Count() const { return _list.Count(); }

private:
    RegistryList<Tomb> _list;
};
