#pragma once

#include "core/gamemode/IGameModeComponent.h"

// The battle's energy, a scene component: while a battle runs it gains one point per energyRecoveryInterval
// seconds of scaled time (at most one per frame, the surplus dropped), up to maxEnergy. Hero skills spend it.
class EnergyBarManager final : public IGameModeComponent {
public:
    EnergyBarManager(int maxEnergy, float energyRecoveryInterval)
        : maxEnergy(maxEnergy), energyRecoveryInterval(energyRecoveryInterval) {}

    int CurrentEnergy = 0;
    int maxEnergy = 0;
    float energyRecoveryInterval = 0; // seconds per point
    float recoveryTimer = 0;
    bool IsPlaying = false;

    // Joins the game-mode loop; timer and energy 0; "Stage_EnergyBar_Value_Update" with 0.
    void Init();
    void StartEnergyBar() { IsPlaying = true; }
    // Timer and energy 0, stopped; "Stage_EnergyBar_Value_Update" with 0.
    void StopEnergyBar();
    // CurrentEnergy := min(CurrentEnergy + value, maxEnergy); "Stage_EnergyBar_Value_Update" with it.
    void AddCurrentEnergy(int value);
    // false when short (nothing changes); else spends amount, "Stage_EnergyBar_Value_Update", true.
    bool ConsumeEnergy(int amount);

    int UpdateOrder() const override;
    std::string TypeName() const override { return "EnergyBarManager"; }

protected:
    void Update() override; // the recovery, in every game mode (the loop drops a destroyed bar itself)

private:
    void Announce();
    bool _registered = false; // joined the game-mode loop (once)
};
