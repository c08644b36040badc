#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <vector>

namespace engine {
class CircleCollider;
}

class CombatMachine;
class CombatMonster;

// A machine's range circle: lists the monsters that enter it (stealthy ones never), in order of entry, and
// switches the machine between Attack and Idle. Entries are bound to the monster's life: a monster returned
// to its pool or reused counts as absent.
class MachineRadar final : public engine::Component {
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

    engine::Handle<engine::CircleCollider> _circleCollider2D; // bound by the template
    engine::Handle<engine::GameObject> RadarSprite;

    std::string TypeName() const override { return "MachineRadar"; }
    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Handle<CombatMachine> _combatMachine;
    std::vector<engine::LifeHandle<CombatMonster>> _targetList;
};
