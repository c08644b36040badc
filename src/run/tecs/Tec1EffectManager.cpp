/*
 * Recomputes the machine limit flag from either side, a new tech 1 effect or a new count, before
 * the event goes out. With a limit of 3, the third machine already sets it.
 */
#include "run/tecs/Tec1EffectManager.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "run/tecs/StageTecManager.h"

void Tec1EffectManager::SetTecEffect() {
    const StageTec* tec = _stageTecManager.GetTec(1);
    if (!tec)
        return;
    MachineLimit = tec->TecEffectA;
    IsTecLimit = MachineCount >= MachineLimit;
    Game::SendEvent(GameEvents::Stage_TecMachineManager_MachineLimit_Update);
}

void Tec1EffectManager::SetMachineCount(int machineCount) {
    MachineCount = machineCount;
    IsTecLimit = MachineCount >= MachineLimit;
    Game::SendEvent(GameEvents::Stage_TecMachineManager_MachineCount_Update);
}
