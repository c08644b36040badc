/*
 * Runs one machine from its table row to its death. Init builds the stats and the state machine,
 * sets up the parts and hooks the health events to the widgets. After that PlayingUpdate drives
 * the state, the skill and the timed shot, while attacks go out through the bullet spawner, which
 * charges their cost back through TakeDamageBySelf. Hits and costs both end in DeathCheck, which
 * sets _dead; the entry points read that flag first, so a dead machine does nothing more.
 */
#include "battle/machine/CombatMachine.h"
#include "battle/field/FieldRandom.h"
#include "battle/field/IFieldRun.h"
#include "battle/wave/StageHandler.h"

#include "battle/machine/MachineAnimController.h"
#include "battle/machine/MachineBulletSpawner.h"
#include "battle/machine/MachineRadar.h"
#include "battle/machine/MachineSkillHandler.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/states/ActivityStateMachine.h"
#include "battle/states/MachineStates.h"
#include "battle/stats/CombatUnit.h"
#include "battle/templates/BoundParts.h"
#include "battle/wand/DragableUnit.h"
#include "battle/widgets/FigureController.h"
#include "battle/widgets/HealthBarController.h"
#include "battle/widgets/SkillController.h"
#include "core/assets/IResource.h"
#include "core/data/ConfigSO.h"
#include "core/data/DesignRecords.h"
#include "core/game/Game.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <stdexcept>

CombatMachine::CombatMachine() = default;
// Defined here because the unique_ptr members need complete types to delete, and the header only
// forward-declares them.
CombatMachine::~CombatMachine() = default;

// Call it before Init, which passes the generator to the CombatUnit it builds and makes a field
// generator only if none is set.
void CombatMachine::SetRandom(std::unique_ptr<engine::IRandom> random) {
    _random = std::move(random);
}

void CombatMachine::Init(int machineId) {
    Game::RegGameMode(*this);
    // The id must have a row in the machine table; without one Init throws and no stats are built.
    const MachineData* row = Game::ConfigSO().MachineDataSO.GetMachineData(machineId);
    if (!row)
        throw std::out_of_range("CombatMachine.Init: no machine " + engine::FormatInt(machineId));
    if (!_random)
        _random = NewFieldRandom();
    MachineBaseInfo = ::MachineBaseInfo::From(*row);
    // Must exist before InitParts: the radar takes its radius from it and the bullet spawner its
    // attack speed.
    CombatUnit = std::make_unique<::CombatUnit>(row->ToCombatUnitData(), *_random);
    ActivityStateMachine = std::make_unique<::ActivityStateMachine>();

    InitParts();
    ApplySprite();
    // Comes after InitParts because entering a state plays its animation, and the animator is
    // fetched in the animation part's Init.
    SetStateIdle();
    BindUnitHooks();
    BindSkillButton();
}

// The parts the template gave the machine, each told about its machine.
void CombatMachine::InitParts() {
    // Each part is optional; a machine whose template leaves one out simply goes without it.
    if (::MachineAnimController* animation = MachineAnimController.Get())
        animation->Init();
    if (::MachineRadar* radar = MachineRadar.Get()) {
        radar->Init(*this);
        radar->SetMachineRadar(CombatUnit->RadarRadius.FinalRR());
    }
    if (::MachineSkillHandler* skill = MachineSkillHandler.Get())
        skill->Init(*this);
    if (::MachineBulletSpawner* spawner = MachineBulletSpawner.Get())
        spawner->Init(*this);
    if (::ToBeMonsterTargetUnit* target = ToBeMonsterTargetUnit.Get())
        target->SetMachineUnit(*this);
    if (::HealthBarController* bar = HealthBarController.Get())
        bar->SetColor(false);
}

void CombatMachine::ApplySprite() {
    if (engine::SpriteRenderer* sprite = MachineSprite.Get()) {
        IResource& resource = Game::Resource();
        // LaJi and DaLaJi have images of their own and ignore CombatSpriteId; the other classes
        // find their picture by that id.
        switch (MachineBaseInfo.CombatMachineClass) {
        case CombatMachineClass::LaJi:
            sprite->SetSprite(resource.GetCombatMachineLaJiImage());
            break;
        case CombatMachineClass::DaLaJi:
            sprite->SetSprite(resource.GetCombatMachineDaLaJiImage());
            break;
        default:
            sprite->SetSprite(resource.GetCombatMachineImage(MachineBaseInfo.CombatSpriteId));
            break;
        }
    }
}

void CombatMachine::BindUnitHooks() {
    // The hooks live on the unit's own Health, which goes with the machine.
    engine::Handle<CombatMachine> self(this);
    ::Health& health = CombatUnit->Health;
    // The callbacks look the widget up when the event fires, not now, so a missing or destroyed
    // widget just means nothing is shown.
    health.OnHealthChanged
        .Subscribe(Life(),
                   [self](float ratio) {
                       if (self && self->HealthBarController)
                           self->HealthBarController->UpdateHealth(ratio);
                   })
        .Release();
    health.OnTakeDamage
        .Subscribe(Life(),
                   [self](::DamageType type, int value) {
                       if (self && self->FigureController)
                           self->FigureController->GenerateFigurePrefabByTakeDamage(type, value);
                   })
        .Release();
    health.OnRestoreHP
        .Subscribe(Life(),
                   [self](int value) {
                       if (self && self->FigureController)
                           self->FigureController->GenerateFigurePrefabByRestoreHP(value);
                   })
        .Release();

    // A monster that leaves the field leaves the range circle too.
    _onRemoveList =
        Game::StageHandler().Run().OnMonsterRemoveList().Subscribe(Life(), [self](CombatMonster& m) {
            if (CombatMachine* machine = self.Get())
                if (::MachineRadar* radar = machine->MachineRadar.Get())
                    radar->RadarRemove(m);
        });
}

void CombatMachine::BindSkillButton() {
    // Without a skill or a skill widget no listener is added, so SkillAttack is never reached from
    // a button. Icon and button are checked separately, and either may be absent.
    if (!MachineBaseInfo.HasSkill || !SkillController)
        return;
    if (engine::Image* image = SkillController->SkillImage.Get())
        image->SetSprite(Game::Resource().GetMachinSkillIconImage(MachineBaseInfo.CombatMachineClass));
    engine::Handle<CombatMachine> self(this);
    if (engine::Button* button = SkillController->SkillButton.Get())
        button->AddListener([self] {
            if (self)
                self->SkillAttack();
        });
}

void CombatMachine::TakeDamage(::DamageType damageType, int damage) {
    if (_dead || !CombatUnit)
        return;
    // Both final defences go along with the damage type. Health only lowers the points here; the
    // death itself is handled by the check below.
    CombatUnit->Health.TakeDamage(damageType, damage, CombatUnit->PhysicalDefense.FinalPD(),
                                  CombatUnit->MagicDefense.FinalMD());
    DeathCheck();
}

void CombatMachine::TakeDamageBySelf(int damage) {
    if (_dead || !CombatUnit)
        return;
    // No defence is passed, unlike in TakeDamage. The cost can kill the machine, so callers fire
    // their shot first and pay afterwards.
    CombatUnit->TakeDamageBySelf(damage);
    DeathCheck();
}

bool CombatMachine::DeathCheck() {
    if (_dead || CombatUnit->Health.HP() > 0)
        return false;
    // Set before anything else, so that a hit or cost arriving during the steps below returns at
    // once and OnDie can't be raised twice.
    _dead = true;
    // The blast needs the machine's stats and position, so it is fired before OnDie lets listeners
    // destroy the machine.
    if (MachineBaseInfo.CombatMachineClass == CombatMachineClass::TuLei && MachineBulletSpawner)
        MachineBulletSpawner->SpawnBulletE1(*this);
    if (::ToBeMonsterTargetUnit* target = ToBeMonsterTargetUnit.Get())
        target->RemoveTargetList();
    // Last step, since a listener may take the machine off the field; the target list is already
    // cleared by then.
    OnDie.Raise(*this);
    return true;
}

void CombatMachine::SetState(std::unique_ptr<IActivityState> state) {
    if (!ActivityStateMachine || !state)
        return;
    // Read before the move below, which leaves `state` empty.
    const CombatUnitState type = state->Type();
    ActivityStateMachine->SetState(std::move(state));
    if (::MachineAnimController* animation = MachineAnimController.Get())
        animation->UpdateAnim(type);
}

void CombatMachine::SetUnitState(IActivityState& state) {
    if (!ActivityStateMachine)
        return;
    // Passes a reference and no ownership: the state must outlive its use by the state machine, as
    // the two member states do.
    ActivityStateMachine->SetState(state);
    if (::MachineAnimController* animation = MachineAnimController.Get())
        animation->UpdateAnim(state.Type());
}

void CombatMachine::SetStateIdle() {
    // The same object is used for every idle phase, so Enter has to reset it before it is
    // installed again.
    _stateIdle.Enter();
    SetUnitState(_stateIdle);
}

void CombatMachine::SetStateAttack() {
    _stateAttack.Enter();
    SetUnitState(_stateAttack);
}

void CombatMachine::RadarAttack() {
    if (_dead || !MachineRadar || !MachineBulletSpawner)
        return;
    // With no monster in range nothing is fired, and so no cost is paid either.
    CombatMonster* target = MachineRadar->GetTarget();
    if (!target)
        return;
    switch (MachineBaseInfo.CombatMachineClass) {
    case CombatMachineClass::JianTa:
        MachineBulletSpawner->SpawnBulletA2(*this, *target);
        break;
    case CombatMachineClass::DiCi:
        MachineBulletSpawner->SpawnBulletA0(*this, *target);
        break;
    case CombatMachineClass::XianKeng:
        MachineBulletSpawner->SpawnBulletA1(*this, *target);
        break;
    // Other classes have no radar shot; a clock, a skill or their death sets off what they fire,
    // if anything.
    default:
        break;
    }
}

void CombatMachine::SkillAttack() {
    // The buttons stay shown through Finish; a click there must not spend the machine.
    if (_dead || Game::Mode() != GameModes::Playing)
        return;
    if (::MachineSkillHandler* skill = MachineSkillHandler.Get())
        skill->SkillAttack();
}

void CombatMachine::PlayingUpdate() {
    if (_dead || !ActivityStateMachine)
        return;
    ActivityStateMachine->StateUpdate();
    // The step before may have cost the machine its last health, so the flag is read again here
    // and after the skill update.
    if (_dead)
        return;
    if (::MachineSkillHandler* skill = MachineSkillHandler.Get())
        skill->PlayingUpdate();
    if (_dead)
        return;
    if (::MachineBulletSpawner* spawner = MachineBulletSpawner.Get()) {
        // The spawner holds both clocks whatever the class, and only the matching one is advanced:
        // C1 for TouShi, C2 for NuTa. For another class neither moves, so neither fires.
        if (MachineBaseInfo.CombatMachineClass == CombatMachineClass::TouShi &&
            spawner->BulletSpawnerTimerTriggerC1)
            spawner->BulletSpawnerTimerTriggerC1->RepeatUpdate();
        else if (MachineBaseInfo.CombatMachineClass == CombatMachineClass::NuTa &&
                 spawner->BulletSpawnerTimerTriggerC2)
            spawner->BulletSpawnerTimerTriggerC2->RepeatUpdate();
    }
}

namespace {
// Every part the template binds: a copy made from a live machine keeps all of them (its DragableUnit too, or
// the placement flow could not hold it).
using MachineParts = BoundParts<
    &CombatMachine::MachineSprite, &CombatMachine::IsPlayerSpawn, &CombatMachine::MachineAnimController,
    &CombatMachine::MachineRadar, &CombatMachine::MachineSkillHandler, &CombatMachine::MachineBulletSpawner,
    &CombatMachine::ToBeMonsterTargetUnit, &CombatMachine::DragableUnit, &CombatMachine::HealthBarController,
    &CombatMachine::FigureController, &CombatMachine::SkillController>;
} // namespace

// Copies just the bound handles. Stats, state machine, base info, generator and the dead flag
// start fresh, so the copy needs its own Init before it can act.
std::unique_ptr<engine::Component> CombatMachine::Clone() const {
    auto copy = std::make_unique<CombatMachine>();
    MachineParts::Copy(*this, *copy);
    return copy;
}

void CombatMachine::RemapReferences(const engine::ReferenceMap& map) {
    // Until this runs, the copied handles still point at the source machine's parts.
    MachineParts::Remap(*this, map);
}
