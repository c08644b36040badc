#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/base/Engine.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Of(Engine& engine) {
    if (auto* system = engine.FindSystem<AnimatorSystem>())
        return *system;
    return engine.AddSystem<AnimatorSystem>(FramePhase::Animations);
}

void AnimatorSystem::Add(Animator& animator) {
    _animators.emplace_back(&animator);
}

void AnimatorSystem::Run(Engine& engine) {
    const float dt = engine.GetTime().DeltaTime();
    // One pass: each handle is read once, the destroyed are dropped as it goes (the list keeps its order).
    // Animators woken by a handler join the end of the list and run from the next frame.
    const std::size_t count = _animators.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = _animators[i].Get();
        if (!animator)
            continue;
        if (kept != i)
            _animators[kept] = _animators[i];
        ++kept;
        if (animator->IsActiveAndEnabled())
            animator->Advance(dt);
    }
    _animators.erase(_animators.begin() + static_cast<std::ptrdiff_t>(kept),
                     _animators.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace engine
