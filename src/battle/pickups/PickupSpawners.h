#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"

class Coin;
class Item;
class Tomb;

// The four small spawners on every monster. A pickup is copied under its scene parent at the given place
// with z raised by 0.01, unrotated, and registered at once with its run registry.

class CoinSpawner final : public engine::Component {
public:
    Coin& SpawnCoin(int coinCount, engine::Vec3 place);
    engine::Handle<const engine::GameObject> CoinPrefab; // bound by the template
    std::string TypeName() const override { return "CoinSpawner"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};

class ItemSpawner final : public engine::Component {
public:
    Item& SpawnWallet(engine::Vec3 place);
    Item& SpawnChest(engine::Vec3 place);
    engine::Handle<const engine::GameObject> WalletItemPrefab; // bound by the template
    engine::Handle<const engine::GameObject> ChestItemPrefab;
    std::string TypeName() const override { return "ItemSpawner"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};

class TombSpawner final : public engine::Component {
public:
    // Its text := a line of Config.TombWords drawn by a newly made generator.
    Tomb& SpawnTomb(engine::Vec3 place);
    engine::Handle<const engine::GameObject> TombPrefab; // bound by the template
    std::string TypeName() const override { return "TombSpawner"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};

// Places a death text from the death-text pool at this object's position.
class DeathWordsSpawner final : public engine::Component {
public:
    void SpawnDeathWords();
    std::string TypeName() const override { return "DeathWordsSpawner"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
};
