#pragma once

#include <memory>

namespace engine {
class IRandom;
}

// A newly made generator for one draw or one object of the battle field: a fork of the stage handler's
// seeded generator when the scene has one (the same seed plays the same battle), else seeded from entropy.
std::unique_ptr<engine::IRandom> NewFieldRandom();
// NewFieldRandom()->Next(min, maxExclusive), the same draw without keeping the generator (no heap).
int NewFieldDraw(int min, int maxExclusive);
