#include "battle/hero/HeroAnimController.h"

#include "core/game/Game.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"

void HeroAnimController::Init() {
    _animator = Owner().GetComponent<engine::Animator>();
}

void HeroAnimController::UpdateAnim(CombatUnitState state) {
    engine::Animator* animator = _animator.Get();
    if (!animator)
        return;
    switch (static_cast<int>(state)) {
    case 2: // Attack
        animator->Play(std::string(Game::Animations::Hero_Attack));
        break;
    case 0: // Idle
        animator->Play(std::string(Game::Animations::Hero_Idle));
        break;
    default:
        break;
    }
}
