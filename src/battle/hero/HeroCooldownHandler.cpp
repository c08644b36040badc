/*
 * Counts down a hero's skill cooldown. StartCooldown builds the countdown from the hero's
 * SkillCooldown, PlayingUpdate advances it, and its end raises CooldownFinished. Init must come
 * first, since without a hero StartCooldown does nothing.
 */
#include "battle/hero/HeroCooldownHandler.h"

#include "battle/hero/CombatHero.h"
#include "core/timers/TimerTriggers.h"
#include "profile/cards/HeroBaseInfo.h"

HeroCooldownHandler::HeroCooldownHandler() = default;
// A copy takes neither the hero nor a running countdown, so it needs its own Init.
HeroCooldownHandler::HeroCooldownHandler(const HeroCooldownHandler& other) : engine::Component(other) {}
HeroCooldownHandler::~HeroCooldownHandler() = default;

void HeroCooldownHandler::Init(CombatHero& combatHero) {
    _combatHero = &combatHero;
}

void HeroCooldownHandler::StartCooldown() {
    CombatHero* hero = _combatHero.Get();
    if (!hero)
        return;
    // The callback holds a handle, so it does nothing once the handler is gone.
    engine::Handle<HeroCooldownHandler> self(*this);
    _countdownTimer = std::make_unique<CountdownTimer>(hero->HeroBaseInfo().SkillCooldown, [self] {
        if (HeroCooldownHandler* handler = self.Get())
            handler->FinishCooldown();
    });
}

void HeroCooldownHandler::FinishCooldown() {
    CooldownFinished.Raise();
    // Disposed so it never calls again (this may run inside the countdown's own callback).
    if (_countdownTimer) {
        _countdownTimer->Dispose();
        _countdownTimer.reset();
    }
}

void HeroCooldownHandler::PlayingUpdate() {
    if (_countdownTimer)
        _countdownTimer->RepeatUpdate();
}
