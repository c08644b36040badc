#pragma once

namespace engine {

class ComponentRegistry;

// Adds the shape kinds: "CircleCollider" {radius (>= 0, default 0), offset [x, y]} and
// "BoxCollider" {size [w, h] (required, >= 0), offset [x, y]}; and "Grid" {cellSize [w, h] (> 0)}.
void RegisterTriggerComponents(ComponentRegistry& registry);

} // namespace engine
