/*
 * Orders cloud records by age and picks the newest that can be loaded.
 */
#include "platform/saves/CloudRecordChoice.h"

#include "platform/saves/ISaveCloud.h"

#include <tuple>

// At equal times storedOrder 7 beats 5.
bool IsNewerRecord(const CloudSaveRecord& a, const CloudSaveRecord& b) {
    return std::tie(a.modifiedAtUtcMs, a.storedOrder, a.id) >
           std::tie(b.modifiedAtUtcMs, b.storedOrder, b.id);
}

// The result points into `records` and lives no longer than its elements.
const CloudSaveRecord* ChooseNewestWithGameFile(const std::vector<CloudSaveRecord>& records) {
    const CloudSaveRecord* newest = nullptr;
    for (const auto& record : records) {
        if (record.hasGameFile && (!newest || IsNewerRecord(record, *newest)))
            newest = &record;
    }
    return newest;
}
