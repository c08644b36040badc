#pragma once

#include <functional>
#include <string>

namespace engine {
class ComponentRegistry;
class GameObject;
} // namespace engine

// The battle field's template kinds: the machine and monster units with their parts, the monster bullet,
// the pickups, the death text and the unit widgets. A unit binds every part it uses through a param, so a
// template lacking a bound child or component fails its load naming both. A param naming another template
// file (a unit's bullet, a spawner's pickup) is loaded through `templateRoot`, which returns that template's
// root (and throws the library's error for a missing or broken file).
using TemplateRootLookup = std::function<const engine::GameObject&(const std::string& name)>;

void RegisterFieldComponents(engine::ComponentRegistry& registry, TemplateRootLookup templateRoot);
