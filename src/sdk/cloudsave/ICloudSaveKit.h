#pragma once

#include "engine/routine/Task.h"
#include "sdk/cloudsave/CloudRecord.h"

#include <string>
#include <vector>

namespace sdk {

// The platform's cloud-save records of the bound backend user. Every operation needs a bound user; the
// asynchronous ones answer on a later frame, failures included, and fail with KitError.
class ICloudSaveKit {
public:
    virtual ~ICloudSaveKit() = default;
    // Immediate. Throws KitError without a bound user, std::invalid_argument for an impossible local time.
    virtual CloudRecord MakeRecord(const RecordFields& fields) = 0;
    // Stores the record with the game file's bytes as they are at the call; gives the stored record.
    virtual engine::Task<CloudRecord> Save(const CloudRecord& record) = 0;
    // The bound user's records, in no promised order.
    virtual engine::Task<std::vector<CloudRecord>> List() = 0;
    virtual engine::Task<> Delete(const CloudRecord& record) = 0;
    // "record <seq> modified <yyyy-MM-dd HH:mm:ss>", without the download address.
    virtual std::string ToText(const CloudRecord& record) const = 0;
};

} // namespace sdk
