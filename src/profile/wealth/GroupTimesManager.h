#pragma once

#include "profile/wealth/PlayGroups.h"

#include <map>
#include <vector>

class IProfileServices;

// Attempts left today per group 1 to 15. A group id outside 1 to 15 throws std::out_of_range.
class GroupTimesManager {
public:
    static constexpr int kDailyTimes = 3;

    explicit GroupTimesManager(IProfileServices& services);

    const std::map<int, int>& GroupTimes() const { return _groupTimes; }
    int Get(int groupId) const;
    void Add(int groupId, int times); // refuses a negative number and overflow
    void Reduce(int groupId);         // refuses to go below zero
    void Reset();                     // every group := 3

    // Group k := element k - 1 of a validated 15-element array.
    void SaveLoad(const std::vector<int>& groupTimes);
    std::vector<int> ToDataSave() const;

private:
    int& At(int groupId);
    void Announce();

    IProfileServices* _services;
    std::map<int, int> _groupTimes;
};
