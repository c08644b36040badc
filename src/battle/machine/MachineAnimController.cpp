/*
 * Plays the animation that belongs to a unit state on the animator fetched by Init; without an
 * animator, or for a state other than Attack and Idle, nothing changes.
 */
#include "battle/machine/MachineAnimController.h"

#include "core/game/Game.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"

void MachineAnimController::Init() {
    _animator = Owner().GetComponent<engine::Animator>();
}

void MachineAnimController::UpdateAnim(CombatUnitState state) {
    engine::Animator* animator = _animator.Get();
    if (!animator)
        return;
    if (state == CombatUnitState::Attack)
        animator->Play(Game::Animations::Machine_Attack);
    else if (state == CombatUnitState::Idle)
        animator->Play(Game::Animations::Machine_Idle);
}
