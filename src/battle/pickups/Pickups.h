#pragma once

#include "core/pools/PooledUnits.h"
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"

#include <string>

namespace engine {
class Text;
}

// What a dying monster leaves on the field. Each object only carries its value and announces that it was
// picked up; its run registry unregisters and destroys it then.

enum class ItemTpye : int { wallet = 0, chest = 1 };

// A coin worth _coinCount (1 for every monster drop).
class Coin final : public engine::Component {
public:
    void SetCoinCount(int coinCount) { _coinCount = coinCount; }
    int CoinCount() const { return _coinCount; }
    void PickUp() { OnPickUp.Raise(*this); }

    engine::Event<Coin&> OnPickUp;

    std::string TypeName() const override { return "Coin"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

private:
    int _coinCount = 0;
};

// A wallet (3 or 4 coins, drawn when collected) or a chest (the story-chest window).
class Item final : public engine::Component {
public:
    ::ItemTpye ItemTpye = ::ItemTpye::wallet;
    // A uniform integer in [3, 5) from a newly made generator.
    int GetCoin() const;
    void PickUp() { OnPickUp.Raise(*this); }

    engine::Event<Item&> OnPickUp;

    std::string TypeName() const override { return "Item"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
};

// A tombstone with a line of Config.TombWords, worth 10 to 19 coins drawn when collected.
class Tomb final : public engine::Component {
public:
    // A uniform integer in [10, 20) from a newly made generator.
    int GetCoin() const;
    void PickUp() { OnPickUp.Raise(*this); }

    engine::Handle<engine::Text> Words; // bound by the template
    engine::Event<Tomb&> OnPickUp;

    std::string TypeName() const override { return "Tomb"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};

// A pooled floating text with a line of Config.MonsterWords, shown for `duration` seconds of game time.
class DeathWords final : public IPooledDeathWords {
public:
    // A line drawn by a newly made generator, then the countdown on the game's Timer.
    void Init() override;
    // The Timer's call: OnTimeOver (the registry returns the text to its pool).
    void InvokeFinishDuration();
    void ResetDeathWords() override {}

    engine::Handle<engine::Text> Words; // bound by the template
    float duration = 5;
    engine::Event<DeathWords&> OnTimeOver;

    std::string TypeName() const override { return "DeathWords"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};
