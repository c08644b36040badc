#pragma once

#include <functional>
#include <string>

namespace sdk {

// The compliance kit's configuration: the game id, its switch-account button, age ranges.
struct ComplianceConfig {
    std::string gameId;
    bool showSwitchAccount = true;
    bool useAgeRange = false;
};

using ComplianceCallback = std::function<void(int code, const std::string& message)>;

// The publisher platform's play-time compliance kit for minors. Results come through the callback, on the
// frame thread, never inside the call.
class IComplianceKit {
public:
    virtual ~IComplianceKit() = default;
    // Takes effect once per process: a later call keeps the first configuration and callback.
    virtual void Init(const ComplianceConfig& config, ComplianceCallback callback) = 0;
    virtual void Start(const std::string& userId) = 0;
    virtual void Exit() = 0;
};

} // namespace sdk
