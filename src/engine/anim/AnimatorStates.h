#pragma once

#include "engine/base/Vec.h"
#include "engine/render/SpriteId.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One key of a track: at `time` seconds into the state, the value (offset and scale use x, y, z; alpha uses
// x).
struct AnimationKey {
    float time = 0;
    Vec3 value{};
};

// What a state shows over time. Kept as data for the window backend; the headless run needs only timing.
struct AnimationTracks {
    std::vector<SpriteId> frames; // shown in turn at frameRate frames per second
    float frameRate = 0;
    std::vector<AnimationKey> offset;
    std::vector<AnimationKey> scale;
    std::vector<AnimationKey> alpha;
};

struct AnimationState {
    std::string name;
    float duration = 0; // seconds of scaled time
    bool loop = false;
    // For a state that does not loop: the method called on the object's components at its end
    // ("OnAnimationEnd"); empty for none.
    std::string endEvent;
    AnimationTracks tracks;
};

// The states of one animator template, shared by every copy made from it. Frame thread only.
class AnimatorStates {
public:
    // Throws std::invalid_argument for no states, an empty or repeated name, a negative or non-finite
    // duration, an end event on a looping state, or a default state that is not among the states. An empty
    // default means the first state.
    AnimatorStates(std::string templateName, std::vector<AnimationState> states,
                   std::string defaultState = {});
    // The reason the constructor would refuse these states, or none.
    static std::optional<std::string> Check(const std::vector<AnimationState>& states,
                                            std::string_view defaultState);

    // Where the states come from (a template file and object path), for warnings.
    const std::string& TemplateName() const { return _templateName; }
    const std::vector<AnimationState>& States() const { return _states; }
    int DefaultIndex() const { return _default; }
    // The index of the named state, or -1.
    int Find(std::string_view name) const;

    // True the first time a name is reported for this template (one warning per template and name).
    bool FirstReport(std::string_view kind, std::string_view name) const;

private:
    std::string _templateName;
    std::vector<AnimationState> _states;
    int _default = 0;
    mutable std::set<std::string, std::less<>> _reported;
};

} // namespace engine
