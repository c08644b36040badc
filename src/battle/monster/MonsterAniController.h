#pragma once

#include "battle/states/CombatUnitState.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

namespace engine {
class Animator;
}

// Plays the monster's animation for its state and shows the dizzy marker while it is stunned.
class MonsterAniController final : public engine::Component {
public:
    // Fetches the animator of this object; its speed := moveSpeed x 10.
    void Init(float moveSpeed);
    // Move: "Monster_Move"; Dizziness: "Monster_Idle" with the marker; Idle, Attack, AttackGreatWall:
    // "Monster_Idle" without it; nothing without an animator or for other values.
    void UpdateAnim(CombatUnitState state);

    engine::Handle<engine::GameObject> Diz; // bound by the template

    std::string TypeName() const override { return "MonsterAniController"; }
    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Handle<engine::Animator> _animator;
};
