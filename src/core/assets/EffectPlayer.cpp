/*
 * Copies effect templates from the game's resource into the scene at this component's position and
 * starts their "Bullet" state. A bullet copy hangs under this object, while an explosion copy goes
 * under a shared parent and gets a destroy timer.
 */
#include "core/assets/EffectPlayer.h"

#include "core/assets/IResource.h"
#include "core/game/Game.h"
#include "core/pools/TransParManager.h"
#include "core/timers/Timer.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/util/NumberText.h"

#include <stdexcept>

namespace {

const engine::GameObject& EffectTemplate(int effectId) {
    const engine::GameObject* effect = Game::Resource().GetEffectBullet(effectId);
    // Throws before anything is instantiated, so an unknown id leaves the scene untouched.
    if (!effect)
        throw std::out_of_range("EffectPlayer: no effect template " + engine::FormatInt(effectId));
    return *effect;
}

void StartBulletState(engine::GameObject& copy) {
    if (auto* animator = copy.GetComponent<engine::Animator>())
        animator->Play("Bullet");
}

} // namespace

engine::GameObject& EffectPlayer::PlayBulletEffect(int effectId, float rotation) {
    const engine::GameObject& effect = EffectTemplate(effectId);
    engine::GameObject& copy =
        Owner().GetScene().Instantiate(effect, &Owner(), Owner().GetTransform().Position(), rotation);
    // No destroy timer is set here, so ending the copy is left to the caller or the parent object.
    StartBulletState(copy);
    return copy;
}

engine::GameObject& EffectPlayer::PlayExploreEffect(int effectId, float duration) {
    const engine::GameObject& effect = EffectTemplate(effectId);
    engine::GameObject& parent = Game::TransParManager().Parent("Effect", "EffectPlayer");
    engine::GameObject& copy =
        Owner().GetScene().Instantiate(effect, &parent, Owner().GetTransform().Position());
    Game::Timer().AddDestroyTimers(copy, duration);
    StartBulletState(copy);
    return copy;
}
