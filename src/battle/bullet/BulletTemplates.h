#pragma once

namespace engine {
class ComponentRegistry;
}

// The template kinds of player-side bullets: "HeroBullet", "MoveToTransform" (`speed`, 0) and the core's
// "EffectPlayer" (no params), which every bullet carries.
void RegisterBulletComponents(engine::ComponentRegistry& registry);
