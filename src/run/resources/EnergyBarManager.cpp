/*
 * Keeps a capped energy counter that refills with time while playing and is spent on request. Init
 * and StopEnergyBar both empty it, and every change made here ends in Announce, which sends the
 * new value.
 */
#include "run/resources/EnergyBarManager.h"

#include "core/events/GameEvents.h"
#include "core/game/FrameOrder.h"
#include "core/game/Game.h"
#include "engine/base/Engine.h"

#include <algorithm>

void EnergyBarManager::Init() {
    // Init can run again as a reset without joining the loop twice. It leaves IsPlaying alone.
    if (!_registered) {
        Game::RegGameMode(*this);
        _registered = true;
    }
    recoveryTimer = 0;
    CurrentEnergy = 0;
    Announce();
}

void EnergyBarManager::StopEnergyBar() {
    recoveryTimer = 0;
    CurrentEnergy = 0;
    IsPlaying = false;
    Announce();
}

void EnergyBarManager::AddCurrentEnergy(int value) {
    // Added as long long, so a huge gain cannot overflow before the cap: 8 of 10 plus 5 gives 10.
    CurrentEnergy = static_cast<int>(std::min<long long>(static_cast<long long>(CurrentEnergy) + value,
                                                         static_cast<long long>(maxEnergy)));
    Announce();
}

bool EnergyBarManager::ConsumeEnergy(int amount) {
    if (CurrentEnergy < amount)
        return false;
    CurrentEnergy -= amount;
    Announce();
    return true;
}

int EnergyBarManager::UpdateOrder() const {
    return FrameOrder::EnergyBarManager;
}

void EnergyBarManager::Update() {
    // A full bar freezes the timer, so time gathered before a gain filled it still counts once
    // energy is spent.
    if (!IsPlaying || CurrentEnergy >= maxEnergy)
        return;
    recoveryTimer += GetEngine().GetTime().DeltaTime();
    if (recoveryTimer >= energyRecoveryInterval) {
        recoveryTimer = 0;
        CurrentEnergy = std::min(CurrentEnergy + 1, maxEnergy);
        Announce();
    }
}

void EnergyBarManager::Announce() {
    Game::SendEvent(GameEvents::Stage_EnergyBar_Value_Update, CurrentEnergy);
}
