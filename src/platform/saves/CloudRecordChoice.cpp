#include "platform/saves/CloudRecordChoice.h"

#include "platform/saves/ISaveCloud.h"

const CloudSaveRecord* ChooseNewestWithGameFile(const std::vector<CloudSaveRecord>& records) {
    const CloudSaveRecord* newest = nullptr;
    for (const auto& record : records) {
        if (!record.hasGameFile)
            continue;
        if (!newest || record.modifiedAtUtcMs > newest->modifiedAtUtcMs)
            newest = &record;
    }
    return newest;
}
