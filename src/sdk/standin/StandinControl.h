#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/giftcode/GiftCodeService.h"

namespace sdk {

// Operation names of the stand-in kits, as Calls() records them and the fault table addresses them.
namespace ops {
inline constexpr std::string_view kBackendInit = "Backend.Init";
inline constexpr std::string_view kBackendBindUser = "Backend.BindUser";
inline constexpr std::string_view kCloudMakeRecord = "CloudSave.MakeRecord";
inline constexpr std::string_view kCloudSave = "CloudSave.Save";
inline constexpr std::string_view kCloudList = "CloudSave.List";
inline constexpr std::string_view kCloudDelete = "CloudSave.Delete";
inline constexpr std::string_view kCloudDownload = "CloudSave.Download"; // a GET of a download address
inline constexpr std::string_view kPermissionIsGranted = "Permissions.IsGranted";
inline constexpr std::string_view kPermissionRequest = "Permissions.Request";
inline constexpr std::string_view kAdInit = "Ads.Init";
inline constexpr std::string_view kAdRequestPermissions = "Ads.RequestPermissions";
inline constexpr std::string_view kAdCreateRewardVideo = "Ads.CreateRewardVideo";
inline constexpr std::string_view kAdLoad = "Ads.Load"; // a reward video's load
inline constexpr std::string_view kAdShow = "Ads.Show"; // a reward video's show
inline constexpr std::string_view kAdDispose = "Ads.Dispose";
inline constexpr std::string_view kBackendLogin = "Backend.LoginWithAuthData";
inline constexpr std::string_view kBackendLogout = "Backend.LogoutUser";
inline constexpr std::string_view kAccountInit = "Account.Init";
inline constexpr std::string_view kAccountCachedToken = "Account.GetCachedToken";
inline constexpr std::string_view kAccountLogin = "Account.Login";
inline constexpr std::string_view kAccountProfile = "Account.GetProfile";
inline constexpr std::string_view kAccountLogout = "Account.Logout";
inline constexpr std::string_view kComplianceInit = "Compliance.Init";
inline constexpr std::string_view kComplianceStart = "Compliance.Start";
inline constexpr std::string_view kComplianceExit = "Compliance.Exit";
inline constexpr std::string_view kGiftCodeSubmit = "GiftCode.Submit"; // a request to the gift-code service
} // namespace ops

// One recorded operation: its name and its arguments as text (secrets are never recorded).
struct KitCall {
    std::string op;
    std::string args;
    std::string ToText() const; // "op args", or "op" without arguments
};

// How one call of an asynchronous operation ends, as the fault table decided at the call.
struct CallPlan {
    int frames = 1;                   // answer at the frame dispatcher's n-th drain from now (>= 1)
    bool hang = false;                // never answers
    std::optional<std::string> error; // fails with this text
};

enum class ListOrder { Insertion, Reversed, Shuffled };
// How the account kit's interactive login ends.
enum class AccountLoginMode { Succeed, Cancel, Fail };

// How a shown reward video ends: its reward verified, not verified, verified twice, or no callback at all.
enum class AdShowMode { Verified, NotVerified, VerifiedTwice, NoCallbacks };

inline constexpr int kMaxLatencyFrames = 36000; // ten minutes of frames
inline constexpr std::size_t kMaxFaultText = 256;

// The test-facing knobs of the stand-in and the log of every call made to it. Frame thread only.
// Faults address the asynchronous operations (Save, List, Delete, Download); the immediate ones are only
// recorded. Unknown operation names, a latency outside 1..kMaxLatencyFrames, n < 1 and an empty or overlong
// error text throw std::invalid_argument.
class StandinControl {
public:
    static bool IsAsyncOperation(std::string_view op);
    static bool IsOperation(std::string_view op);

    // Frames until the answer of every later call (default 1).
    void SetLatency(std::string_view op, int frames);
    int Latency(std::string_view op) const;
    // The n-th call of `op` from now (1 = the next one) fails with `error`.
    void FailNth(std::string_view op, int n, std::string error);
    // Every later call of `op` fails with `error`.
    void FailEvery(std::string_view op, std::string error);
    // Every later call of `op` never answers.
    void NeverComplete(std::string_view op);
    // Back to the defaults for `op` (latency 1, no faults), or for every operation.
    void ClearFaults(std::string_view op);
    void ClearFaults();

    // The order of the cloud listing (the game must rely on none); shuffles draw from the injected random.
    void SetListOrder(ListOrder order) { _listOrder = order; }
    ListOrder GetListOrder() const { return _listOrder; }
    // The next listing answers with no records, once.
    void EmptyNextListing() { _emptyListing = true; }
    bool TakeEmptyListing();
    // Records made from now on carry a modification time this many seconds earlier than given, as a device
    // whose clock was set back would stamp them (0: off). 0..10 years.
    void SetClockBack(std::int64_t seconds);
    std::int64_t ClockBackSeconds() const { return _clockBackSeconds; }

    // The ad kit: initialised after this many frames (0: at once, the default); a shown video verifies its
    // reward this many frames after onShown (1..kMaxLatencyFrames, default 30); how a show ends; a load that
    // reports "cached" before "loaded"; a load error without a message.
    void SetAdInitFrames(int frames);
    int AdInitFrames() const { return _adInitFrames; }
    void SetAdShowFrames(int frames);
    int AdShowFrames() const { return _adShowFrames; }
    void SetAdShowMode(AdShowMode mode) { _adShowMode = mode; }
    AdShowMode GetAdShowMode() const { return _adShowMode; }
    void SetAdLoadCached(bool cached) { _adLoadCached = cached; }
    bool AdLoadCached() const { return _adLoadCached; }
    void SetAdLoadErrorWithoutMessage(bool without) { _adLoadErrorWithoutMessage = without; }
    bool AdLoadErrorWithoutMessage() const { return _adLoadErrorWithoutMessage; }

    // The account kit's interactive login: succeeds (default), is cancelled or fails.
    void SetAccountLoginMode(AccountLoginMode mode) { _accountLoginMode = mode; }
    AccountLoginMode GetAccountLoginMode() const { return _accountLoginMode; }
    // A headless run starts with a cached token unless this asks for a first launch.
    void SetFirstLaunch(bool firstLaunch) { _firstLaunch = firstLaunch; }
    bool FirstLaunch() const { return _firstLaunch; }
    // The compliance kit's answer to Start (default 500, "ok"); the message 1..256 bytes of UTF-8.
    void SetComplianceResult(int code, std::string message);
    std::pair<int, std::string> ComplianceResult() const { return _complianceResult; }

    // How the gift-code service words its answers (GiftCodeReplyMode::Normal by default).
    void SetGiftCodeReplyMode(GiftCodeReplyMode mode) { _giftCodeReplyMode = mode; }
    GiftCodeReplyMode GetGiftCodeReplyMode() const { return _giftCodeReplyMode; }

    // Records a call of an asynchronous operation and decides how it ends.
    CallPlan Begin(std::string_view op, std::string args);
    // Records a call of an immediate operation.
    void Record(std::string_view op, std::string args);

    const std::vector<KitCall>& Calls() const { return _calls; }
    std::vector<std::string> CallOps() const; // the operation names in call order
    void ClearCalls() { _calls.clear(); }

private:
    struct OpState {
        int latency = 1;
        int calls = 0;
        std::map<int, std::string> failAt; // call number -> error text
        std::optional<std::string> failEvery;
        bool hang = false;
    };
    OpState& AsyncState(std::string_view op);

    std::map<std::string, OpState, std::less<>> _ops;
    std::vector<KitCall> _calls;
    ListOrder _listOrder = ListOrder::Insertion;
    bool _emptyListing = false;
    std::int64_t _clockBackSeconds = 0;
    int _adInitFrames = 0;
    int _adShowFrames = 30;
    AdShowMode _adShowMode = AdShowMode::Verified;
    bool _adLoadCached = false;
    bool _adLoadErrorWithoutMessage = false;
    GiftCodeReplyMode _giftCodeReplyMode = GiftCodeReplyMode::Normal;
    AccountLoginMode _accountLoginMode = AccountLoginMode::Succeed;
    bool _firstLaunch = false;
    std::pair<int, std::string> _complianceResult{500, "ok"};
};

} // namespace sdk
