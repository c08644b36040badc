#pragma once

#include "profile/wealth/PlayGroups.h"

#include <array>
#include <vector>

class IProfileServices;

// Best stage reached per group 1 to 15. A group id outside 1 to 15 throws std::out_of_range.
class StageRecordManager {
public:
    explicit StageRecordManager(IProfileServices& services);

    const std::array<int, kPlayGroupCount>& StageRecord() const { return _stageRecord; }
    int Get(int groupId) const;
    // Keeps the larger of the record and stageRecord; announces also when nothing changed.
    void Update(int groupId, int stageRecord);
    void Reset(); // every group := 1

    void SaveLoad(const std::vector<int>& stageRecords); // a validated 15-element array
    std::vector<int> ToDataSave() const { return {_stageRecord.begin(), _stageRecord.end()}; }

private:
    static std::size_t Index(int groupId);
    void Announce();

    IProfileServices* _services;
    std::array<int, kPlayGroupCount> _stageRecord;
};
