/*
 * Turns a hero's unit state into an animation played by name; Init has to fetch the Animator from
 * the same object before UpdateAnim can play anything.
 */
#include "battle/hero/HeroAnimController.h"

#include "battle/states/CombatUnitState.h"
#include "core/game/Game.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"

void HeroAnimController::Init() {
    _animator = Owner().GetComponent<engine::Animator>();
}

void HeroAnimController::UpdateAnim(CombatUnitState state) {
    engine::Animator* animator = _animator.Get();
    // Also the way out when Init has not run yet.
    if (!animator)
        return;
    switch (state) {
    case CombatUnitState::Attack:
        animator->Play(std::string(Game::Animations::Hero_Attack));
        break;
    case CombatUnitState::Idle:
        animator->Play(std::string(Game::Animations::Hero_Idle));
        break;
    default:
        break;
    }
}
