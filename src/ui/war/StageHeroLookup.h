#pragma once

#include <optional>

class StageHero;

// The battle windows keep a roster hero by its id and look it up at each use.
namespace StageHeroLookup {

// The run's roster entry with that id, or null (no id, no run, or the hero left the roster). For use within
// the step.
StageHero* Find(std::optional<int> heroId);

} // namespace StageHeroLookup
