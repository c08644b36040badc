#include "battle/hero/HeroCooldownHandler.h"

#include "battle/hero/CombatHero.h"
#include "core/timers/TimerTriggers.h"

HeroCooldownHandler::HeroCooldownHandler() = default;
HeroCooldownHandler::HeroCooldownHandler(const HeroCooldownHandler& other) : engine::Component(other) {}
HeroCooldownHandler::~HeroCooldownHandler() = default;

void HeroCooldownHandler::Init(CombatHero& combatHero) {
    _combatHero = &combatHero;
}

void HeroCooldownHandler::StartCooldown() {}

void HeroCooldownHandler::FinishCooldown() {
    CooldownFinished.Raise();
    if (_countdownTimer)
        _countdownTimer->Dispose();
}

void HeroCooldownHandler::PlayingUpdate() {
    if (_countdownTimer)
        _countdownTimer->RepeatUpdate();
}
