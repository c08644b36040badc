#pragma once

#include "sdk/compliance/IComplianceKit.h"
#include "sdk/standin/KitAsync.h"

#include <string>

namespace sdk {

class StandinContext;

// The local compliance kit: Start answers the configured result (StandinControl::SetComplianceResult,
// default 500 "ok") after the latency of ops::kComplianceStart; Inject sends any result at any time (the
// next frame). Frame thread only.
class StandinComplianceKit final : public IComplianceKit {
public:
    explicit StandinComplianceKit(StandinContext& context);

    void Init(const ComplianceConfig& config, ComplianceCallback callback) override;
    void Start(const std::string& userId) override;
    void Exit() override;

    // A result of the kit's own, delivered on the next frame.
    void Inject(int code, std::string message);
    bool Initialized() const { return static_cast<bool>(_callback); }

private:
    void Deliver(int frames, int code, std::string message);

    StandinContext& _context;
    KitAsync _async;
    ComplianceCallback _callback;
};

} // namespace sdk
