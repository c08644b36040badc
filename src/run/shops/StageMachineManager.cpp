/*
 * Keeps the run's list of machines and moves their prices between the table price and free. The
 * catalogue is added first, one machine is then made free by a random draw, and a price reset
 * takes that back. Changes to the list or the prices are announced by one shared event.
 */
#include "run/shops/StageMachineManager.h"

#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/game/FixedDesignIds.h"
#include "core/game/Game.h"
#include "engine/util/Random.h"
#include "run/stage/StageIndexCounter.h"

#include <algorithm>
#include <iterator>

void StageMachineManager::SetStageMachineList() {
    for (int machineId : FixedDesignIds::MachineCatalogue)
        AddStageMachineList(machineId);
}

void StageMachineManager::AddStageMachineList(int machineId) {
    // This lookup keeps ids unique; a repeated id returns without an event and without a draw from
    // the random source.
    if (GetStageMachine(machineId))
        return;
    _stageMachineList.push_back(std::make_unique<StageMachine>(machineId, *_random.Fork()));
    Game::SendEvent(GameEvents::Stage_StageMachineManager_Update);
}

void StageMachineManager::RandomSetFreeStageMachine() {
    if (_counter.IsLastStage)
        return;
    // Only the catalogue's first five can be free; the high-quality machine never is.
    const int choices = std::min<int>(static_cast<int>(std::size(FixedDesignIds::MachineCatalogue)),
                                      static_cast<int>(_stageMachineList.size()));
    if (choices <= 0)
        return;
    // The draw goes by position: with six entries and a catalogue of five, Next(5) gives 0 to 4
    // and the sixth is out. This holds only if the catalogue was added before other machines. An
    // earlier free machine stays free, so a price reset must come first to keep a single one.
    StageMachine& machine = *_stageMachineList[static_cast<std::size_t>(_random.Fork()->Next(choices))];
    machine.MachineBaseInfo.SetMachinePriceFree();
    machine.IsFree = true;
    Game::SendEvent(GameEvents::Stage_StageMachineManager_Update);
}

void StageMachineManager::ResetStageMachinePrice() {
    if (_counter.IsLastStage)
        return;
    for (const auto& machine : _stageMachineList) {
        machine->MachineBaseInfo.ResetMachinePrice(Game::ConfigSO().MachineDataSO);
        machine->IsFree = false;
    }
    Game::SendEvent(GameEvents::Stage_StageMachineManager_Update);
}

// The list holds pointers, so a returned machine stays at its address while the list grows;
// clearing the list destroys it.
StageMachine* StageMachineManager::GetStageMachine(int machineId) const {
    for (const auto& machine : _stageMachineList)
        if (machine->MachineBaseInfo.MachineId == machineId)
            return machine.get();
    return nullptr;
}

void StageMachineManager::ClearStageMachineList() {
    _stageMachineList.clear();
    Game::SendEvent(GameEvents::Stage_StageMachineManager_Update);
}
