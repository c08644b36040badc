#pragma once

namespace engine {

// How many fixed simulation steps a display interval buys. Pure; the window backend keeps `carry`.
struct FixedStepResult {
    int steps = 0;
    double carry = 0;     // time left for the next interval (may be a hair below 0 after snapping)
    bool dropped = false; // more than maxSteps were due: the rest was dropped
};

// An interval within half a millisecond of a whole number of steps counts as that many, so a 16.7 ms
// display gives 1 step and 33.3 ms gives 2. At most maxSteps run; the rest of the time is dropped.
FixedStepResult AccumulateFixedSteps(double carry, double elapsedSeconds, double step = 1.0 / 60.0,
                                     int maxSteps = 4);

} // namespace engine
