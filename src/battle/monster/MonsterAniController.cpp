/*
 * Turns a unit state into one of two animations and keeps the dizzy marker in step with it. Init
 * has to run first: it looks up the animator that UpdateAnim plays on.
 */
#include "battle/monster/MonsterAniController.h"

#include "core/game/Game.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"

void MonsterAniController::Init(float moveSpeed) {
    _animator = Owner().GetComponent<engine::Animator>();
    if (engine::Animator* animator = _animator.Get())
        animator->SetSpeed(moveSpeed * 10);
}

void MonsterAniController::UpdateAnim(CombatUnitState state) {
    engine::Animator* animator = _animator.Get();
    if (!animator)
        return;
    bool dizzy = false;
    switch (state) {
    case CombatUnitState::Move:
        animator->Play(std::string(Game::Animations::Monster_Move));
        break;
    case CombatUnitState::Dizziness:
        animator->Play(std::string(Game::Animations::Monster_Idle));
        dizzy = true;
        break;
    case CombatUnitState::Idle:
    case CombatUnitState::Attack:
    case CombatUnitState::AttackGreatWall:
        animator->Play(std::string(Game::Animations::Monster_Idle));
        break;
    default:
        return;
    }
    // Reached from each handled state, so leaving Dizziness for another of them hides the marker;
    // the default case returns earlier and leaves marker and animation unchanged.
    if (engine::GameObject* marker = Diz.Get())
        marker->SetActive(dizzy);
}

std::unique_ptr<engine::Component> MonsterAniController::Clone() const {
    auto copy = std::make_unique<MonsterAniController>();
    // The animator handle is left out, so the copy needs its own Init.
    copy->Diz = Diz;
    return copy;
}

void MonsterAniController::RemapReferences(const engine::ReferenceMap& map) {
    Diz = map.Remap(Diz);
}
