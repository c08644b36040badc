/*
 * Turns elapsed display time plus a carried remainder into a whole number of fixed steps and a new
 * remainder.
 */
#include "engine/base/FixedStep.h"

#include <cmath>

namespace engine {

FixedStepResult AccumulateFixedSteps(double carry, double elapsedSeconds, double step, int maxSteps) {
    constexpr double snap = 0.0005;
    FixedStepResult result;
    // The negated test also catches NaN, so a bad interval adds nothing and only the carry counts.
    if (!(elapsedSeconds > 0) || !std::isfinite(elapsedSeconds))
        elapsedSeconds = 0;
    double total = carry + elapsedSeconds;
    double due = std::floor((total + snap) / step);
    if (due > maxSteps) {
        result.steps = maxSteps;
        result.carry = 0;
        result.dropped = true;
        return result;
    }
    result.steps = due < 0 ? 0 : static_cast<int>(due);
    result.carry = total - result.steps * step;
    return result;
}

} // namespace engine
