/*
 * Decides how each simulated kit call ends and keeps a log of the calls. Setters store faults and
 * latency per asynchronous operation; Begin later counts the call, logs it and turns that stored
 * state into a CallPlan for the kit to carry out. Immediate operations have no such state and pass
 * through Record. Arguments are checked before anything is stored, so a refused setting leaves the
 * earlier one in force.
 */
#include "sdk/standin/StandinControl.h"

#include "engine/util/NumberText.h"
#include "engine/util/Text.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

namespace sdk {
namespace {

// Membership here decides the route of an operation: Begin and the fault setters accept just these
// names, Record just those of kImmediateOps. A new operation has to be added to one of the two
// tables, or both routes throw.
constexpr std::array kAsyncOps = {ops::kCloudSave,          ops::kCloudList,    ops::kCloudDelete,
                                  ops::kCloudDownload,      ops::kAdLoad,       ops::kAdShow,
                                  ops::kGiftCodeSubmit,     ops::kBackendLogin, ops::kBackendLogout,
                                  ops::kAccountCachedToken, ops::kAccountLogin, ops::kAccountProfile,
                                  ops::kComplianceStart};
constexpr std::array kImmediateOps = {
    ops::kBackendInit,       ops::kBackendBindUser, ops::kCloudMakeRecord,      ops::kPermissionIsGranted,
    ops::kPermissionRequest, ops::kAdInit,          ops::kAdRequestPermissions, ops::kAdCreateRewardVideo,
    ops::kAdDispose,         ops::kAccountInit,     ops::kAccountLogout,        ops::kComplianceInit,
    ops::kComplianceExit};
// Ten years counted as leap years, 316,224,000 seconds, so a span of ten calendar years fits. The
// LL suffix keeps the product in 64 bits.
constexpr std::int64_t kMaxClockBackSeconds = 10LL * 366 * 24 * 3600;

// The limit counts bytes, not characters: with 256 bytes, 85 three-byte characters (255 bytes)
// pass and 86 do not.
void CheckErrorText(std::string_view error) {
    if (error.empty() || error.size() > kMaxFaultText || !engine::IsValidUtf8(error))
        throw std::invalid_argument("a fault's error text must be 1.." + engine::FormatUInt(kMaxFaultText) +
                                    " bytes of UTF-8");
}

} // namespace

std::string KitCall::ToText() const {
    return args.empty() ? op : op + " " + args;
}

bool StandinControl::IsAsyncOperation(std::string_view op) {
    return std::find(kAsyncOps.begin(), kAsyncOps.end(), op) != kAsyncOps.end();
}

bool StandinControl::IsOperation(std::string_view op) {
    return IsAsyncOperation(op) ||
           std::find(kImmediateOps.begin(), kImmediateOps.end(), op) != kImmediateOps.end();
}

// Creates the entry on first use, after the name check, so a misspelt name never gets into the
// map. The returned reference stays valid when other operations are added, as std::map does not
// move its nodes.
StandinControl::OpState& StandinControl::AsyncState(std::string_view op) {
    if (!IsAsyncOperation(op))
        throw std::invalid_argument("not an asynchronous stand-in operation: \"" +
                                    engine::SanitizeForLog(op, 64) + "\"");
    auto it = _ops.find(op);
    if (it == _ops.end())
        it = _ops.emplace(std::string(op), OpState{}).first;
    return it->second;
}

void StandinControl::SetComplianceResult(int code, std::string message) {
    CheckErrorText(message);
    _complianceResult = {code, std::move(message)};
}

void StandinControl::SetAdInitFrames(int frames) {
    if (frames < 0 || frames > kMaxLatencyFrames)
        throw std::invalid_argument("the ad kit's initialisation takes 0.." +
                                    engine::FormatInt(kMaxLatencyFrames) + " frames");
    _adInitFrames = frames;
}

// Unlike the initialisation delay, zero is refused here: the reward comes at least one frame after
// the video is shown.
void StandinControl::SetAdShowFrames(int frames) {
    if (frames < 1 || frames > kMaxLatencyFrames)
        throw std::invalid_argument("a video shows for 1.." + engine::FormatInt(kMaxLatencyFrames) +
                                    " frames");
    _adShowFrames = frames;
}

void StandinControl::SetLatency(std::string_view op, int frames) {
    if (frames < 1 || frames > kMaxLatencyFrames)
        throw std::invalid_argument("a latency must be 1.." + engine::FormatInt(kMaxLatencyFrames) +
                                    " frames");
    AsyncState(op).latency = frames;
}

int StandinControl::Latency(std::string_view op) const {
    if (!IsAsyncOperation(op))
        throw std::invalid_argument("not an asynchronous stand-in operation");
    auto it = _ops.find(op);
    // An operation without an entry has the default latency of OpState, 1; the two values must
    // stay equal. Looking it up creates no entry.
    return it == _ops.end() ? 1 : it->second.latency;
}

void StandinControl::FailNth(std::string_view op, int n, std::string error) {
    if (n < 1)
        throw std::invalid_argument("FailNth counts calls from 1");
    CheckErrorText(error);
    OpState& state = AsyncState(op);
    // Written as a subtraction because state.calls + n could itself overflow int.
    if (n > std::numeric_limits<int>::max() - state.calls)
        throw std::invalid_argument("FailNth: n is too large");
    // The relative n becomes an absolute call number: after 3 calls, n = 2 is stored under 5. A
    // second fault for the same call replaces the first.
    state.failAt[state.calls + n] = std::move(error);
}

void StandinControl::FailEvery(std::string_view op, std::string error) {
    CheckErrorText(error);
    AsyncState(op).failEvery = std::move(error);
}

void StandinControl::NeverComplete(std::string_view op) {
    AsyncState(op).hang = true;
}

void StandinControl::ClearFaults(std::string_view op) {
    OpState& state = AsyncState(op);
    // The tally of calls outlives the reset, while latency, pending FailNth entries, the standing
    // error and the hang all go.
    const int calls = state.calls;
    state = OpState{};
    state.calls = calls;
}

// Resets the listing and clock knobs as well. The ad, account, compliance and gift-code settings
// and the recorded calls keep their values.
void StandinControl::ClearFaults() {
    for (auto& [name, state] : _ops) {
        const int calls = state.calls;
        state = OpState{};
        state.calls = calls;
    }
    _listOrder = ListOrder::Insertion;
    _emptyListing = false;
    _clockBackSeconds = 0;
}

bool StandinControl::TakeEmptyListing() {
    // Reads and clears the flag in one step, so one request empties one listing.
    return std::exchange(_emptyListing, false);
}

void StandinControl::SetClockBack(std::int64_t seconds) {
    if (seconds < 0 || seconds > kMaxClockBackSeconds)
        throw std::invalid_argument("the clock can be set back by 0 to 10 years");
    _clockBackSeconds = seconds;
}

// The name is checked first, so a refused call is neither logged nor counted.
CallPlan StandinControl::Begin(std::string_view op, std::string args) {
    OpState& state = AsyncState(op);
    _calls.push_back(KitCall{std::string(op), std::move(args)});
    // Counted before the lookup, so the first call is number 1 and matches the key FailNth stored
    // for n = 1.
    ++state.calls;
    CallPlan plan;
    plan.frames = state.latency;
    // A plan can carry both a hang and an error; a FailNth entry is used up even when the call
    // hangs.
    plan.hang = state.hang;
    // A fault set for this very call wins over the standing one and is removed once used;
    // failEvery is copied and stays.
    if (auto nth = state.failAt.find(state.calls); nth != state.failAt.end()) {
        plan.error = std::move(nth->second);
        state.failAt.erase(nth);
    } else if (state.failEvery) {
        plan.error = state.failEvery;
    }
    return plan;
}

void StandinControl::Record(std::string_view op, std::string args) {
    // Asynchronous names are refused because logging them here would bypass the call count that
    // FailNth relies on.
    if (!IsOperation(op) || IsAsyncOperation(op))
        throw std::invalid_argument("not an immediate stand-in operation");
    _calls.push_back(KitCall{std::string(op), std::move(args)});
}

std::vector<std::string> StandinControl::CallOps() const {
    std::vector<std::string> names;
    names.reserve(_calls.size());
    for (const auto& call : _calls)
        names.push_back(call.op);
    return names;
}

} // namespace sdk
