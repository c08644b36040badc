/*
 * Hands field coins to a RegistryList, whose pickup watch leads back into RemoveCoinList, so a
 * collected coin leaves by itself.
 */
#include "run/registries/CoinManager.h"

#include "battle/pickups/Pickups.h"

void CoinManager::AddCoinList(Coin& coin) {
    _list.Watch(coin, coin.OnPickUp, [this](Coin& object) { RemoveCoinList(object); });
}

void CoinManager::RemoveCoinList(Coin& coin) {
    _list.RemoveAndDestroy(coin);
}

void CoinManager::ClearCoinList() {
    _list.DestroyAll();
}
