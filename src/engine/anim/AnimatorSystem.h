#pragma once

#include "engine/base/FrameSystem.h"
#include "engine/base/Handle.h"

#include <vector>

namespace engine {

class Animator;

// Advances every active animator once per frame (the Animations phase), in the order they woke.
class AnimatorSystem final : public IFrameSystem {
public:
    // The engine's animator system, added to the Animations phase on first use.
    static AnimatorSystem& Of(Engine& engine);

    void Add(Animator& animator);
    void Run(Engine& engine) override;

private:
    std::vector<Handle<Animator>> _animators;
};

} // namespace engine
