#include "battle/states/MachineStates.h"

#include "battle/machine/CombatMachine.h"
#include "battle/stats/CombatUnit.h"
#include "core/timers/TimerTriggers.h"

StateMachineAttack::StateMachineAttack(CombatMachine& combatMachine) : _combatMachine(combatMachine) {
    Enter();
}

void StateMachineAttack::Enter() {
    CombatMachine& combatMachine = _combatMachine;
    if (combatMachine.BulletSpawnerTimerTrigger || !combatMachine.CombatUnit)
        return;
    engine::Handle<CombatMachine> self(combatMachine);
    combatMachine.BulletSpawnerTimerTrigger =
        std::make_unique<BulletSpawnerTimerTrigger>(combatMachine.CombatUnit->AttackSpeed.FinalAS(), [self] {
            if (CombatMachine* machine = self.Get())
                machine->RadarAttack();
        });
}

void StateMachineAttack::StateUpdate() {
    if (_combatMachine.BulletSpawnerTimerTrigger)
        _combatMachine.BulletSpawnerTimerTrigger->RepeatUpdate();
}
