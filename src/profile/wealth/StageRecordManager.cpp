/*
 * Keeps the best stage of each group in a fixed array that starts at 1, and sends the update event
 * after an update, a reset or a load. Access by group id goes through one checked conversion to an
 * array position.
 */
#include "profile/wealth/StageRecordManager.h"

#include "core/events/GameEvents.h"
#include "engine/util/NumberText.h"
#include "profile/world/IProfileServices.h"

#include <algorithm>
#include <stdexcept>
#include <string>

StageRecordManager::StageRecordManager(IProfileServices& services) : _services(&services) {
    _stageRecord.fill(1);
}

// Maps group 1 to position 0 and group 15 to 14; the test is needed because the array's own []
// does not check its bounds.
std::size_t StageRecordManager::Index(int groupId) {
    if (groupId < 1 || groupId > kPlayGroupCount)
        throw std::out_of_range("StageRecordManager: no group " + engine::FormatInt(groupId));
    return static_cast<std::size_t>(groupId - 1);
}

int StageRecordManager::Get(int groupId) const {
    return _stageRecord[Index(groupId)];
}

void StageRecordManager::Update(int groupId, int stageRecord) {
    int& value = _stageRecord[Index(groupId)];
    // A record of 7 stays 7 when 5 is reported and becomes 9 when 9 is.
    value = std::max(value, stageRecord);
    Announce();
}

void StageRecordManager::Reset() {
    _stageRecord.fill(1);
    Announce();
}

void StageRecordManager::SaveLoad(const std::vector<int>& stageRecords) {
    for (std::size_t i = 0; i < _stageRecord.size(); ++i)
        _stageRecord[i] = stageRecords.at(i);
    Announce();
}

void StageRecordManager::Announce() {
    _services->SendEvent(GameEvents::PlayerData_StageRecordManager_Update);
}
