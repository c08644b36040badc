#pragma once

#include "battle/field/UnitRadar.h"

#include <cstddef>
#include <vector>

class CombatMachine;
class CombatMonster;

// A machine's range circle: lists the monsters that enter it (stealthy ones never), in order of entry, and
// switches the machine between Attack and Idle. Entries are bound to the monster's life: a monster returned
// to its pool or reused counts as absent.
class MachineRadar final : public UnitRadar {
public:
    void Init(CombatMachine& combatMachine);
    // Circle radius := radius; range picture's local scale := radius x 0.5.
    void SetMachineRadar(float radius);
    // Appends (no duplicate test), then a new Attack state.
    void RadarAdd(CombatMonster& monster);
    // Removes the first occurrence; an emptied list sets a new Idle state.
    void RadarRemove(const CombatMonster& monster);
    // The earliest listed live monster, or null.
    CombatMonster* GetTarget() const;
    std::size_t TargetCount() const;

    std::string TypeName() const override { return "MachineRadar"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneRadar<MachineRadar>(); }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static constexpr std::size_t kTargetRoom = 256; // the field holds up to 300 monsters

    engine::Handle<CombatMachine> _combatMachine;
    std::vector<engine::LifeHandle<CombatMonster>> _targetList;
};
