/*
 * Replays a queue of prepared values in place of random draws and throws when the calls and the
 * script disagree. Values join at the back and leave at the front, so they must be pushed in the
 * order the calls will come. Forks hold the same Script through a shared_ptr, so pushes, draws and
 * the fork count are seen by the whole family.
 */
#include "engine/util/ScriptedRandom.h"

#include "engine/util/NumberText.h"

#include <stdexcept>
#include <string>

namespace engine {

ScriptedRandom::ScriptedRandom() : _script(std::make_shared<Script>()) {}

ScriptedRandom::ScriptedRandom(std::initializer_list<int> values) : ScriptedRandom() {
    for (int v : values)
        Push(v);
}

ScriptedRandom::ScriptedRandom(std::shared_ptr<Script> script) : _script(std::move(script)) {}

// The range cannot be checked yet: the bounds are known only when Next is called.
ScriptedRandom& ScriptedRandom::Push(int value) {
    _script->queue.emplace_back(value);
    return *this;
}

ScriptedRandom& ScriptedRandom::PushDouble(double value) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(value >= 0.0 && value < 1.0))
        throw std::logic_error("ScriptedRandom: queued double " + FormatDouble(value) + " is outside [0, 1)");
    _script->queue.emplace_back(value);
    return *this;
}

std::size_t ScriptedRandom::Remaining() const {
    return _script->queue.size();
}

int ScriptedRandom::Forks() const {
    return _script->forks;
}

int ScriptedRandom::Next(int maxExclusive) {
    if (maxExclusive < 0)
        throw std::invalid_argument("Random::Next: negative bound " + FormatInt(maxExclusive));
    return Next(0, maxExclusive);
}

// An empty range still uses up a value here, unlike in Random: Next(5, 5) needs a queued 5.
int ScriptedRandom::Next(int min, int maxExclusive) {
    const std::string call = "Next(" + FormatInt(min) + ", " + FormatInt(maxExclusive) + ")";
    if (maxExclusive < min)
        throw std::invalid_argument("Random::" + call + ": empty range");
    auto& queue = _script->queue;
    if (queue.empty())
        throw std::logic_error("ScriptedRandom: no value queued for " + call);
    const int* value = std::get_if<int>(&queue.front());
    if (value == nullptr)
        throw std::logic_error("ScriptedRandom: a double is queued but " + call + " was called");
    const int v = *value;
    // max == min yields min, so the only valid scripted value is min itself.
    const bool inRange = maxExclusive == min ? v == min : (v >= min && v < maxExclusive);
    if (!inRange)
        throw std::logic_error("ScriptedRandom: queued " + FormatInt(v) + " is outside " + call);
    // Popped only after every check, so a call that throws leaves the value queued.
    queue.pop_front();
    return v;
}

double ScriptedRandom::NextDouble() {
    auto& queue = _script->queue;
    if (queue.empty())
        throw std::logic_error("ScriptedRandom: no value queued for NextDouble()");
    const double* value = std::get_if<double>(&queue.front());
    if (value == nullptr)
        throw std::logic_error("ScriptedRandom: an int is queued but NextDouble() was called");
    const double v = *value;
    queue.pop_front();
    return v;
}

// The inherited NextOfFork comes through here as well, so it also adds to the count.
std::unique_ptr<IRandom> ScriptedRandom::Fork() {
    ++_script->forks;
    // Uses new because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<IRandom>(new ScriptedRandom(_script));
}

} // namespace engine
