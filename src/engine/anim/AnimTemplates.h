#pragma once

namespace engine {

class ComponentRegistry;
class SpriteCatalog;

// Adds the "Animator" kind. Params: "states" (required list), "default" (a state name; default the first),
// "speed" (default 1). A state: "name", "duration" (seconds), "loop" (default false), "endEvent" (a method
// name for a state that does not loop, e.g. "OnAnimationEnd"), and optional tracks "frames" (sprite ids
// "List/123") with "frameRate", "offset" and "scale" ([[t, x, y], ...] or [[t, x, y, z], ...]), "alpha"
// ([[t, a], ...]). With a catalog, frames must name known sprites. The catalog must outlive the registry.
void RegisterAnimComponents(ComponentRegistry& registry, const SpriteCatalog* catalog = nullptr);

} // namespace engine
