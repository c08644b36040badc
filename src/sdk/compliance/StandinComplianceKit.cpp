/*
 * Answers the compliance calls locally. Init keeps the callback, while Start and Inject both send
 * a code and message through Deliver, which queues them on KitAsync and calls the callback some
 * frames later.
 */
#include "sdk/compliance/StandinComplianceKit.h"

#include "engine/util/NumberText.h"
#include "engine/util/Text.h"
#include "sdk/standin/StandinContext.h"

#include <utility>

namespace sdk {

StandinComplianceKit::StandinComplianceKit(StandinContext& context)
    : _context(context), _async(context.GetDispatcher(),
                                [&context](KitLogLevel level, std::string_view op, std::string_view error) {
                                    context.Emit(level, std::string(op) + " failed: " + std::string(error));
                                }) {}

void StandinComplianceKit::Init(const ComplianceConfig& config, ComplianceCallback callback) {
    // Recorded before the callback is tested, so a repeated Init is visible in the record although
    // it changes nothing.
    _context.Control().Record(ops::kComplianceInit,
                              "gameId=" + engine::SanitizeForLog(config.gameId, 64) +
                                  " showSwitchAccount=" + (config.showSwitchAccount ? "true" : "false") +
                                  " useAgeRange=" + (config.useAgeRange ? "true" : "false"));
    if (_callback)
        return; // once per process: the first configuration and callback stay
    _callback = std::move(callback);
}

void StandinComplianceKit::Start(const std::string&) {
    const CallPlan plan = _context.Control().Begin(ops::kComplianceStart, "");
    if (plan.hang)
        return;
    // The configured result is read at the call; changing it while the answer is pending has no
    // effect. A planned error replaces it with code 1200 and the error's text.
    const auto [code, message] = _context.Control().ComplianceResult();
    if (plan.error)
        Deliver(plan.frames, 1200, *plan.error);
    else
        Deliver(plan.frames, code, message);
}

void StandinComplianceKit::Exit() {
    _context.Control().Record(ops::kComplianceExit, "");
}

void StandinComplianceKit::Inject(int code, std::string message) {
    Deliver(1, code, std::move(message));
}

void StandinComplianceKit::Deliver(int frames, int code, std::string message) {
    _async.Later(frames, [this, code, message = std::move(message)] {
        // Tested at delivery, so a Start made before Init is still answered if Init comes in time,
        // and is dropped otherwise.
        if (_callback)
            _callback(code, message);
    });
}

} // namespace sdk
