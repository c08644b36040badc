/*
 * Turns a machine's class into the shot its skill fires. Two classes shoot at once; a third builds
 * a timer that PlayingUpdate must advance and whose closing callback drops it. Init has to bind
 * the machine and the template the spawner, since SkillAttack does nothing without both.
 */
#include "battle/machine/MachineSkillHandler.h"

#include "battle/machine/CombatMachine.h"
#include "battle/machine/MachineBulletSpawner.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/ReferenceMap.h"

// Defaulted here because the header only forward-declares InvokeTimerTrigger, and unique_ptr needs
// the full type to delete it.
MachineSkillHandler::MachineSkillHandler() = default;
MachineSkillHandler::~MachineSkillHandler() = default;

void MachineSkillHandler::Init(CombatMachine& combatMachine) {
    _combatMachine = &combatMachine;
}

void MachineSkillHandler::SkillAttack() {
    CombatMachine* machine = _combatMachine.Get();
    ::MachineBulletSpawner* spawner = MachineBulletSpawner.Get();
    if (!machine || !spawner)
        return;
    switch (machine->MachineBaseInfo.CombatMachineClass) {
    case CombatMachineClass::DiLei:
        spawner->SpawnBulletB2(*machine);
        break;
    case CombatMachineClass::LianNu:
        spawner->SpawnBulletB1(*machine);
        break;
    case CombatMachineClass::GunMu:
        GuMuSkillAttack();
        break;
    default:
        break;
    }
}

void MachineSkillHandler::GuMuSkillAttack() {
    // The callbacks hold a handle and look the handler up at each tick, so a tick after its
    // removal does nothing; a machine that dies midway fires no further logs.
    engine::Handle<MachineSkillHandler> self(this);
    InvokeTimerTrigger = std::make_unique<::InvokeTimerTrigger>(
        0.0f, 1.0f, 5,
        [self] {
            MachineSkillHandler* handler = self.Get();
            if (!handler)
                return;
            CombatMachine* machine = handler->_combatMachine.Get();
            if (machine && !machine->IsDead() && handler->MachineBulletSpawner)
                handler->MachineBulletSpawner->SpawnBulletB3(*machine);
        },
        [self] {
            if (MachineSkillHandler* handler = self.Get())
                handler->OnFinalize();
        });
}

void MachineSkillHandler::OnFinalize() {
    InvokeTimerTrigger.reset();
}

void MachineSkillHandler::PlayingUpdate() {
    if (InvokeTimerTrigger)
        InvokeTimerTrigger->RepeatUpdate();
}

std::unique_ptr<engine::Component> MachineSkillHandler::Clone() const {
    // The machine is not copied, so a clone needs its own Init.
    auto copy = std::make_unique<MachineSkillHandler>();
    copy->MachineBulletSpawner = MachineBulletSpawner;
    return copy;
}

void MachineSkillHandler::RemapReferences(const engine::ReferenceMap& map) {
    MachineBulletSpawner = map.Remap(MachineBulletSpawner);
}
