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
    std::erase_if(_animators, [](const Handle<Animator>& h) { return !h.Alive(); });
    const float dt = engine.GetTime().DeltaTime();
    // Animators woken by a handler join the list and run from the next frame.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = _animators[i].Get();
        if (animator && animator->IsActiveAndEnabled())
            animator->Advance(dt);
    }
}

} // namespace engine
