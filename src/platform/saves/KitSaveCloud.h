#pragma once

#include "platform/saves/ISaveCloud.h"

#include <map>
#include <string>

namespace sdk {
class CloudRecord;
class ICloudSaveKit;
class IBackendKit;
} // namespace sdk

// The cloud save's records through the platform's cloud-save and backend kits (which outlive it).
class KitSaveCloud final : public ISaveCloud {
public:
    KitSaveCloud(sdk::ICloudSaveKit& cloud, sdk::IBackendKit& backend);
    ~KitSaveCloud() override;

    engine::Task<CloudSaveRecord> Save(CloudSaveFields fields) override;
    engine::Task<std::vector<CloudSaveRecord>> List() override;
    engine::Task<void> Delete(CloudSaveRecord record) override;
    void SetLogHook(std::function<void(SaveKitLogLevel, std::string_view)> hook) override;

private:
    CloudSaveRecord Remember(const sdk::CloudRecord& record);

    sdk::ICloudSaveKit& _cloud;
    sdk::IBackendKit& _backend;
    std::map<std::string, sdk::CloudRecord>
        _known; // the kit's records by identity, from the last listing and save
};
