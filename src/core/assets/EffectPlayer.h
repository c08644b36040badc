#pragma once

#include "engine/base/Component.h"

namespace engine {
class GameObject;
}

// Shows bullet and explosion effects of a bullet spawner, copied from the asset lookup's effect templates.
// An effect id without a template throws std::out_of_range.
class EffectPlayer final : public engine::Component {
public:
    // A copy at this component's position with the rotation, as a child of this object; state "Bullet".
    engine::GameObject& PlayBulletEffect(int effectId, float rotation);
    // A copy at this component's position, without rotation, under the effects parent; destroyed after
    // `duration` seconds of game time; state "Bullet".
    engine::GameObject& PlayExploreEffect(int effectId, float duration);

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "EffectPlayer"; }
};
