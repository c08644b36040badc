/*
 * Keeps a counter of remaining attempts for a fixed set of groups and sends the update event after
 * each change. Additions and reductions go through the checked arithmetic, so a refused one throws
 * before the counter is written and before the event is sent.
 */
#include "profile/wealth/GroupTimesManager.h"

#include "core/events/GameEvents.h"
#include "engine/util/NumberText.h"
#include "profile/wealth/CheckedAmount.h"
#include "profile/world/IProfileServices.h"

#include <stdexcept>
#include <string>

GroupTimesManager::GroupTimesManager(IProfileServices& services) : _services(&services) {
    // Creates every valid key up front; lookups then use find, so an unknown id is refused and
    // never added to the map.
    for (int groupId = 1; groupId <= kPlayGroupCount; ++groupId)
        _groupTimes[groupId] = 0;
}

int GroupTimesManager::Get(int groupId) const {
    const auto it = _groupTimes.find(groupId);
    if (it == _groupTimes.end())
        throw std::out_of_range("GroupTimesManager: no group " + engine::FormatInt(groupId));
    return it->second;
}

int& GroupTimesManager::At(int groupId) {
    const auto it = _groupTimes.find(groupId);
    if (it == _groupTimes.end())
        throw std::out_of_range("GroupTimesManager: no group " + engine::FormatInt(groupId));
    return it->second;
}

void GroupTimesManager::Add(int groupId, int times) {
    int& value = At(groupId);
    value = CheckedAmount::Add(value, times, "GroupTimesManager.Add");
    Announce();
}

void GroupTimesManager::Reduce(int groupId) {
    int& value = At(groupId);
    // With 1 attempt left the result is 0; with 0 left this throws and the counter stays at 0.
    value = CheckedAmount::Sub(value, 1, "GroupTimesManager.Reduce");
    Announce();
}

void GroupTimesManager::Reset() {
    for (auto& [groupId, times] : _groupTimes)
        times = kDailyTimes;
    Announce();
}

void GroupTimesManager::SaveLoad(const std::vector<int>& groupTimes) {
    // Group 1 reads element 0 and group 15 element 14; a shorter array makes at() throw, and
    // further elements are ignored.
    for (int groupId = 1; groupId <= kPlayGroupCount; ++groupId)
        _groupTimes[groupId] = groupTimes.at(static_cast<std::size_t>(groupId - 1));
    Announce();
}

std::vector<int> GroupTimesManager::ToDataSave() const {
    std::vector<int> values;
    values.reserve(kPlayGroupCount);
    // Writes the groups in ascending order, the layout SaveLoad reads back.
    for (int groupId = 1; groupId <= kPlayGroupCount; ++groupId)
        values.push_back(Get(groupId));
    return values;
}

void GroupTimesManager::Announce() {
    _services->SendEvent(GameEvents::PlayerData_GroupManager_Update);
}
