#include "battle/monster/CombatMonster.h"

#include "battle/monster/MonsterAniController.h"
#include "battle/monster/MonsterRadar.h"
#include "battle/states/ActivityStateMachine.h"
#include "battle/states/MonsterStates.h"
#include "battle/stats/CombatUnit.h"
#include "core/data/DataTable.h"
#include "core/data/DesignRecords.h"
#include "core/game/Game.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <stdexcept>

CombatMonster::CombatMonster() = default;
CombatMonster::~CombatMonster() = default;

void CombatMonster::SetRandom(std::unique_ptr<engine::IRandom> random) {
    _random = std::move(random);
}

void CombatMonster::Init(int monsterId) {
    const MonsterData* row = Game::DataTable().GetMonsterData(monsterId);
    if (!row)
        throw std::out_of_range("CombatMonster.Init: no monster " + engine::FormatInt(monsterId));
    if (!_random)
        _random = std::make_unique<engine::Random>(engine::EntropySeed());
    _dead = false;
    MonsterBaseInfo = MonsterBaseInfo::From(*row);
    CombatUnit = std::make_unique<::CombatUnit>(row->ToCombatUnitData(), *_random);
    ActivityStateMachine = std::make_unique<::ActivityStateMachine>();
    BulletSpawnerTimerTrigger.reset();
    _murderCombatHero.Reset();

    if (::MonsterAniController* animation = MonsterAniController.Get())
        animation->Init(MonsterBaseInfo.MoveSpeed);
    if (::MonsterRadar* radar = MonsterRadar.Get()) {
        radar->SetCombatMonster(*this);
        radar->InitMonsterRadar(CombatUnit->RadarRadius.FinalRR());
    }

    engine::Transform& transform = Owner().GetTransform();
    engine::Vec3 scale = transform.LocalScale();
    if (MonsterBaseInfo.IsBoss)
        scale.x = scale.y = 2;
    if (MonsterBaseInfo.IsChief)
        scale.x = scale.y = 1.5f;
    transform.SetLocalScale(scale);

    SetState(std::make_unique<StateMonsterMove>(*this));
    const engine::Vec3 position = transform.Position();
    TargetPosition = {position.x, position.y, 0};
}

void CombatMonster::ResetMonster() {
    CombatUnit.reset();
    ActivityStateMachine.reset();
    BulletSpawnerTimerTrigger.reset();
    _murderCombatHero.Reset();
    if (::MonsterRadar* radar = MonsterRadar.Get())
        radar->InitSetRadar();
    engine::Transform& transform = Owner().GetTransform();
    engine::Vec3 scale = transform.LocalScale();
    scale.x = scale.y = 1;
    transform.SetLocalScale(scale);
}

void CombatMonster::SetNormalTarget() {}

void CombatMonster::SetWild() {}

int CombatMonster::TakeDamage(::DamageType damageType, int damage, engine::Handle<CombatHero> combatHero) {
    if (!IsAlive())
        return 0;
    const int dealt = CombatUnit->TakeDamage(damageType, damage);
    DeathCheck(combatHero);
    return dealt;
}

void CombatMonster::DeathCheck(engine::Handle<CombatHero> combatHero) {
    if (CombatUnit->Health.HP() > 0)
        return;
    // Marked first: nothing the death actions set off can hit or reward this life again.
    _dead = true;
    _murderCombatHero = combatHero;
}

void CombatMonster::RadarAttackHero() {}

void CombatMonster::RadarAttackGreatWall() {}

void CombatMonster::SetState(std::unique_ptr<IActivityState> state) {
    if (!ActivityStateMachine || !state)
        return;
    const CombatUnitState type = state->Type();
    ActivityStateMachine->SetState(std::move(state));
    if (::MonsterAniController* animation = MonsterAniController.Get())
        animation->UpdateAnim(type);
}

const IActivityState* CombatMonster::CurrentState() const {
    return ActivityStateMachine ? ActivityStateMachine->State() : nullptr;
}

void CombatMonster::Stun(float dizTime) {
    if (dizTime == 0 || !IsAlive())
        return;
    const IActivityState* state = CurrentState();
    if (state &&
        (state->Type() == CombatUnitState::Dizziness || state->Type() == CombatUnitState::AttackGreatWall))
        return;
    SetState(std::make_unique<StateMonsterDiz>(*this, dizTime));
}

void CombatMonster::MarchStep() {}

void CombatMonster::PlayingUpdate() {
    if (ActivityStateMachine && !_dead)
        ActivityStateMachine->StateUpdate();
}

std::unique_ptr<engine::Component> CombatMonster::Clone() const {
    auto copy = std::make_unique<CombatMonster>();
    copy->MonsterAniController = MonsterAniController;
    copy->MonsterRadar = MonsterRadar;
    copy->MonsterSprite = MonsterSprite;
    return copy;
}

void CombatMonster::RemapReferences(const engine::ReferenceMap& map) {
    MonsterAniController = map.Remap(MonsterAniController);
    MonsterRadar = map.Remap(MonsterRadar);
    MonsterSprite = map.Remap(MonsterSprite);
}
