#include "battle/states/MachineStates.h"

#include "battle/machine/CombatMachine.h"
#include "battle/stats/CombatUnit.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"

StateMachineAttack::StateMachineAttack(CombatMachine& combatMachine) : _combatMachine(combatMachine) {
    Enter();
}

void StateMachineAttack::Enter() {
    CombatMachine& combatMachine = _combatMachine;
    if (combatMachine.BulletSpawnerTimerTrigger || !combatMachine.CombatUnit)
        return;
    // The clock lies in the machine and goes with it: it calls only this machine, and not once it is being
    // destroyed.
    CombatMachine* machine = &combatMachine;
    combatMachine.BulletSpawnerTimerTrigger.emplace(combatMachine.CombatUnit->AttackSpeed.FinalAS(),
                                                    [machine] {
                                                        if (!machine->Owner().IsDestroyed())
                                                            machine->RadarAttack();
                                                    });
}

void StateMachineAttack::StateUpdate() {
    if (_combatMachine.BulletSpawnerTimerTrigger)
        _combatMachine.BulletSpawnerTimerTrigger->RepeatUpdate();
}
