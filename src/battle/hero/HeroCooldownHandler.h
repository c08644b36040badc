#pragma once

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"

#include <memory>

class CombatHero;
class CountdownTimer;

// A hero's skill cooldown: a countdown of the hero's SkillCooldown that advances only in the hero's Playing
// frames and keeps its time across Prepare and Finish.
class HeroCooldownHandler final : public engine::Component {
public:
    HeroCooldownHandler();
    HeroCooldownHandler(const HeroCooldownHandler& other);
    ~HeroCooldownHandler() override;

    void Init(CombatHero& combatHero);
    // A new countdown replaces any running one; at its end FinishCooldown.
    void StartCooldown();
    // Calls every CooldownFinished callback, then disposes the countdown.
    void FinishCooldown();
    void PlayingUpdate();

    const CountdownTimer* Countdown() const { return _countdownTimer.get(); }

    engine::Event<> CooldownFinished;

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "HeroCooldownHandler"; }

private:
    engine::Handle<CombatHero> _combatHero;
    std::unique_ptr<CountdownTimer> _countdownTimer;
};
