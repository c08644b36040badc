#include "engine/anim/AnimatorStates.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AnimatorStates::AnimatorStates(std::string templateName, std::vector<AnimationState> states,
                               std::string defaultState)
    : _templateName(std::move(templateName)), _states(std::move(states)) {
    auto fail = [&](const std::string& message) {
        throw std::invalid_argument(_templateName + ": animator: " + message);
    };
    if (_states.empty())
        fail("has no states");
    for (std::size_t i = 0; i < _states.size(); ++i) {
        const AnimationState& s = _states[i];
        if (s.name.empty())
            fail("a state has no name");
        for (std::size_t j = 0; j < i; ++j)
            if (_states[j].name == s.name)
                fail("state '" + s.name + "' appears twice");
        if (!std::isfinite(s.duration) || s.duration < 0)
            fail("state '" + s.name + "' has a bad duration");
        if (s.loop && !s.endEvent.empty())
            fail("state '" + s.name + "' loops and so cannot have an end event");
    }
    if (!defaultState.empty()) {
        _default = Find(defaultState);
        if (_default < 0)
            fail("the default state '" + defaultState + "' is not one of its states");
    }
}

int AnimatorStates::Find(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

bool AnimatorStates::FirstReport(std::string_view kind, std::string_view name) const {
    std::string key(kind);
    key += '\n';
    key += name;
    return _reported.insert(std::move(key)).second;
}

} // namespace engine
