#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

namespace engine {
class Animator;
}
enum class CombatUnitState : int;

// Plays the hero's idle or attack animation for its state.
class HeroAnimController final : public engine::Component {
public:
    // Takes the animation player of its own object.
    void Init();
    // Attack plays "Hero_Attack", Idle "Hero_Idle"; other states and a hero without a player play nothing.
    void UpdateAnim(CombatUnitState state);

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "HeroAnimController"; }

private:
    engine::Handle<engine::Animator> _animator;
};
