/*
 * Puts coins, wallets, chests and tombs on the field from templates, and takes death texts from a
 * pool. The pickup methods share CopyAt, which either yields the wanted component or throws, so
 * the run is never handed a missing one. Each method then fills in what its kind needs and adds
 * the pickup to the StageHandler's run. Death texts bypass both CopyAt and the run.
 */
#include "battle/pickups/PickupSpawners.h"
#include "battle/field/FieldRandom.h"
#include "battle/field/IFieldRun.h"
#include "battle/wave/StageHandler.h"

#include "battle/pickups/Pickups.h"
#include "core/data/Config.h"
#include "core/game/Game.h"
#include "core/pools/DeathWordsPool.h"
#include "core/pools/TransParManager.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/base/Scene.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"

#include <stdexcept>
#include <string>

namespace {

// A copy of the template under the named scene parent at the place raised by 0.01 in z, unrotated.
template <class T>
T& CopyAt(const engine::Handle<const engine::GameObject>& prefab, std::string_view parentName,
          engine::Vec3 place, std::string_view user, std::string_view kind) {
    const engine::GameObject* source = prefab.Get();
    // Checked before anything is made, so an unbound template throws without leaving an object in
    // the scene.
    if (!source)
        throw std::logic_error(std::string(user) + ": no template");
    engine::GameObject& parent = Game::TransParManager().Parent(parentName, user);
    place.z += 0.01f;
    engine::GameObject& copy = parent.GetScene().Instantiate(*source, &parent, place, 0);
    T* found = copy.GetComponent<T>();
    if (!found) {
        // The copy is already in the scene here, so it is destroyed before the throw; the message
        // takes its name from the template, not from the copy.
        copy.Destroy();
        throw std::logic_error(std::string(user) + ": the template " + source->Name() + " has no " +
                               std::string(kind));
    }
    return *found;
}

} // namespace

Coin& CoinSpawner::SpawnCoin(int coinCount, engine::Vec3 place) {
    Coin& coin = CopyAt<Coin>(CoinPrefab, "CoinTransPar", place, "CoinSpawner", "Coin");
    Game::StageHandler().Run().AddCoin(coin);
    // The amount is set only after registration, so code run by AddCoin cannot read coinCount from
    // the coin yet.
    coin.SetCoinCount(coinCount);
    return coin;
}

void CoinSpawner::RemapReferences(const engine::ReferenceMap& map) {
    CoinPrefab = map.Remap(CoinPrefab);
}

Item& ItemSpawner::SpawnWallet(engine::Vec3 place) {
    Item& item = CopyAt<Item>(WalletItemPrefab, "ItemTransPar", place, "ItemSpawner", "Item");
    // The kind is written before AddItem, so the run already sees a wallet, whatever the template
    // held.
    item.ItemTpye = ItemTpye::wallet;
    Game::StageHandler().Run().AddItem(item);
    return item;
}

Item& ItemSpawner::SpawnChest(engine::Vec3 place) {
    Item& item = CopyAt<Item>(ChestItemPrefab, "ItemTransPar", place, "ItemSpawner", "Item");
    item.ItemTpye = ItemTpye::chest;
    Game::StageHandler().Run().AddItem(item);
    return item;
}

void ItemSpawner::RemapReferences(const engine::ReferenceMap& map) {
    WalletItemPrefab = map.Remap(WalletItemPrefab);
    ChestItemPrefab = map.Remap(ChestItemPrefab);
}

Tomb& TombSpawner::SpawnTomb(engine::Vec3 place) {
    Tomb& tomb = CopyAt<Tomb>(TombPrefab, "TombTransPar", place, "TombSpawner", "Tomb");
    const std::vector<std::string>& lines = Game::Config().TombWords;
    // Without a Text or any lines the tomb keeps its template's text and is still registered; the
    // empty check also keeps the index below valid.
    if (engine::Text* text = tomb.Words.Get(); text && !lines.empty()) {
        const auto random = NewFieldRandom();
        text->SetText(lines[static_cast<std::size_t>(random->Next(static_cast<int>(lines.size())))]);
    }
    Game::StageHandler().Run().AddTomb(tomb);
    return tomb;
}

void TombSpawner::RemapReferences(const engine::ReferenceMap& map) {
    TombPrefab = map.Remap(TombPrefab);
}

void DeathWordsSpawner::SpawnDeathWords() {
    Game::DeathWordsPool().Get(Owner().GetTransform().Position());
}
