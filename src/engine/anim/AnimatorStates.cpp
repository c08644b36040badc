/*
 * Holds an animator template's states, refuses bad ones and finds them by name. The constructor
 * takes the list over and runs Check on it before the default is looked up, so a built object has
 * at least one state, and its names are non-empty and unique. Find counts on that uniqueness when
 * it returns the first match. FirstReport works apart from the states, on a set that const callers
 * may grow.
 */
#include "engine/anim/AnimatorStates.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AnimatorStates::AnimatorStates(std::string templateName, std::vector<AnimationState> states,
                               std::string defaultState)
    : _templateName(std::move(templateName)), _states(std::move(states)) {
    if (std::optional<std::string> error = Check(_states, defaultState))
        throw std::invalid_argument(_templateName + ": " + *error);
    // An empty default leaves _default at 0, the first state; a given one has passed Check, so
    // Find cannot return -1 here.
    if (!defaultState.empty())
        _default = Find(defaultState);
}

std::optional<std::string> AnimatorStates::Check(const std::vector<AnimationState>& states,
                                                 std::string_view defaultState) {
    if (states.empty())
        return "an animator needs at least one state";
    bool defaultFound = defaultState.empty();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimationState& s = states[i];
        if (s.name.empty())
            return "a state has no name";
        for (std::size_t j = 0; j < i; ++j)
            if (states[j].name == s.name)
                return "state '" + s.name + "' appears twice";
        if (!std::isfinite(s.duration) || s.duration < 0)
            return "state '" + s.name + "' has a bad duration";
        if (s.loop && !s.endEvent.empty())
            return "state '" + s.name + "' loops and so cannot have an end event";
        defaultFound = defaultFound || s.name == defaultState;
    }
    if (!defaultFound)
        return "the default state '" + std::string(defaultState) + "' is not one of its states";
    return std::nullopt;
}

int AnimatorStates::Find(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

bool AnimatorStates::FirstReport(std::string_view kind, std::string_view name) const {
    // The newline keeps the two parts distinct: without it, kind "ab" with name "c" and kind "a"
    // with name "bc" would share one key.
    std::string key(kind);
    key += '\n';
    key += name;
    return _reported.insert(std::move(key)).second;
}

} // namespace engine
