#pragma once

#include "run/registries/RegistryList.h"

#include <vector>

class Coin;

// The dropped coins on the field. A listed object's OnPickUp unlists and destroys it.
class CoinManager {
public:
    CoinManager() = default;
    CoinManager(const CoinManager&) = delete;
    CoinManager& operator=(const CoinManager&) = delete;

    // Appends it and watches its OnPickUp (an object already listed is not listed twice).
    void AddCoinList(Coin& coin);
    // Unlists it (its watch ended first) and destroys its object.
    void RemoveCoinList(Coin& coin);
    // Destroys every listed object and empties the list.
    void ClearCoinList();

    std::vector<Coin*> CoinList() const { return _list.Live(); }
    int Count() const { return _list.Count(); }

private:
    RegistryList<Coin> _list;
};
