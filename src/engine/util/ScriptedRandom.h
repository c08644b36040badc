#pragma once

#include "engine/util/Random.h"

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <memory>
#include <variant>

namespace engine {

// Test double: every call takes the next queued value. A value outside the requested range, a value of the
// wrong kind (an int for NextDouble) or an empty queue throws std::logic_error naming the call.
// Fork() returns a child that draws from the same queue, so one script covers a generator and its forks.
class ScriptedRandom final : public IRandom {
public:
    ScriptedRandom();
    ScriptedRandom(std::initializer_list<int> values);

    ScriptedRandom& Push(int value);          // the result of a later Next(...)
    ScriptedRandom& PushDouble(double value); // the result of a later NextDouble(), in [0, 1)
    std::size_t Remaining() const;
    int Forks() const; // children made so far, across the whole family

    int Next(int maxExclusive) override;
    int Next(int min, int maxExclusive) override;
    double NextDouble() override;
    std::unique_ptr<IRandom> Fork() override;

private:
    struct Script {
        std::deque<std::variant<int, double>> queue;
        int forks = 0;
    };
    explicit ScriptedRandom(std::shared_ptr<Script> script);

    std::shared_ptr<Script> _script;
};

} // namespace engine
