#pragma once

#include "run/registries/RegistryList.h"

#include <vector>

class DeathWords;

// The floating last words of slain monsters. A listed text's OnTimeOver returns it to the death-words pool.
class DeathWordsManager {
public:
    DeathWordsManager() = default;
    DeathWordsManager(const DeathWordsManager&) = delete;
    DeathWordsManager& operator=(const DeathWordsManager&) = delete;

    // Appends it and watches its OnTimeOver (a text already listed is not listed twice).
    void AddList(DeathWords& deathWords);
    // Unlists it (its watch ended first) and, when its object still exists, returns it to the pool.
    void RemoveList(DeathWords& deathWords);
    // RemoveList for each listed text; throws InvalidOperationError "deathWordsList未被清空" when one stays.
    void ClearList();

    std::vector<DeathWords*> deathWordsList() const { return _list.Live(); }
    int Count() const { return _list.Count(); }

private:
    RegistryList<DeathWords> _list;
};
