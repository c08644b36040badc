/*
 * Plays the part of an ad platform with timed callbacks instead of real ads. Calls on the kit and
 * its videos are noted in the context's control, which also supplies the latency, faults and show
 * mode that a load or show follows. Answers are scheduled through the shared KitAsync, so
 * listeners hear nothing before Load or Show has returned its plan to the queue. Videos refer back
 * to the kit for the control, the debug switch and the count of shows under way, so the kit has to
 * outlive them.
 */
#include "sdk/ads/StandinAdKit.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/util/NumberText.h"
#include "engine/util/Text.h"
#include "sdk/ads/StandinAdOverlay.h"
#include "sdk/standin/StandinContext.h"

#include <utility>

namespace sdk {
namespace {

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// An unset oaid prints as none without quotes, while a set but empty one prints as a quoted empty
// text, so the two can be told apart in the record. Of the custom user only its presence is
// written.
std::string PrivacyText(const AdPrivacy& p) {
    return "location=" + Bool(p.canUseLocation) + " givenLocation=" + Bool(p.hasLocation) +
           " phoneState=" + Bool(p.canUsePhoneState) + " wifiState=" + Bool(p.canUseWifiState) +
           " writeExternal=" + Bool(p.canUseWriteExternal) + " appList=" + Bool(p.canGetAppList) +
           " androidId=" + Bool(p.canUseAndroidId) + " imei=\"" + engine::SanitizeForLog(p.imei, 64) + "\"" +
           " oaid=" + (p.oaid ? "\"" + engine::SanitizeForLog(*p.oaid, 64) + "\"" : std::string("none")) +
           " customUser=" + Bool(p.hasCustomUser);
}

// Skips a callback the game left unset, so the load and show sequences can go through their steps
// without testing each one.
template <class F, class... Args> void Call(const F& callback, Args&&... args) {
    if (callback)
        callback(std::forward<Args>(args)...);
}

} // namespace

// Must be owned by a shared_ptr, as CreateRewardVideo makes it: Load and Show call
// shared_from_this, which throws std::bad_weak_ptr for an object without such an owner.
class StandinAdKit::Video final : public IRewardVideo, public std::enable_shared_from_this<Video> {
public:
    Video(StandinAdKit& kit, RewardVideoRequest request) : _kit(kit), _request(std::move(request)) {}

    std::string AdType() const override { return "RewardVideo"; }

    void Load(RewardVideoLoadListener listener) override {
        // Begin comes before the disposed check, so a load on a disposed video still reaches the
        // control. A hanging plan schedules nothing, and the listener is never answered.
        const CallPlan plan = _kit._context.Control().Begin(ops::kAdLoad, "");
        if (_disposed || plan.hang)
            return;
        // Both switches are read now and copied into the lambda, so changing the control while a
        // load is pending affects later loads only.
        const bool cached = _kit._context.Control().AdLoadCached();
        const bool noMessage = _kit._context.Control().AdLoadErrorWithoutMessage();
        _kit._async.Later(plan.frames, [self = shared_from_this(), listener = std::move(listener),
                                        error = plan.error, cached, noMessage] {
            if (self->_disposed)
                return; // a disposed video's load callbacks are dropped
            if (error) {
                self->_kit.Debug("reward video load failed");
                // The code is the same with or without a message; the switch only empties the
                // optional that would carry the error's text.
                Call(listener.onError, kLoadErrorCode,
                     noMessage ? std::optional<std::string>() : std::optional<std::string>(*error));
                return;
            }
            // When caching is switched on, onCached comes just before onLoaded in the same
            // dispatch, with no frame between them.
            if (cached)
                Call(listener.onCached);
            self->_kit.Debug("reward video loaded");
            Call(listener.onLoaded);
        });
    }

    // Picks one of three courses: an error answer, silence, or the full run of shown, verified,
    // completed and closed. With a latency of 10 frames and 30 show frames, onShown is scheduled
    // for frame 10 and the closing callbacks for frame 40, both counted from this call.
    void Show(RewardVideoShowListener listener) override {
        const CallPlan plan = _kit._context.Control().Begin(ops::kAdShow, "");
        if (plan.hang)
            return;
        const AdShowMode mode = _kit._context.Control().GetAdShowMode();
        const int showFrames = _kit._context.Control().AdShowFrames();
        // The opening and closing lambdas both need the listener, so they share one copy on the
        // heap.
        auto shared = std::make_shared<RewardVideoShowListener>(std::move(listener));
        // Raised once here and lowered once in whichever lambda ends the show: the error, the
        // silent or the closing one. A hanging show has already returned and isn't counted. A new
        // way out of this method must keep that balance.
        ++_kit._showsUnderway;
        // The lambdas hold the video, so a show outlives a Dispose or the game dropping its reference.
        auto self = shared_from_this();
        if (plan.error) {
            _kit._async.Later(plan.frames, [self, shared, error = *plan.error] {
                // Lowered before the callback, so a listener that asks ShowsUnderway no longer
                // finds this show in the count.
                --self->_kit._showsUnderway;
                Call(shared->onError, kShowErrorCode, std::optional<std::string>(error));
            });
            return;
        }
        _kit._async.Later(plan.frames, [self, shared, mode] {
            if (mode == AdShowMode::NoCallbacks) {
                --self->_kit._showsUnderway;
                return;
            }
            Call(shared->onShown);
        });
        if (mode == AdShowMode::NoCallbacks)
            return;
        // While the video plays, a blocking overlay covers the game; it goes when the video closes.
        engine::Handle<engine::GameObject> overlay;
        // The cover appears at once, not at onShown, so its countdown starts from the latency plus
        // the show frames. Without a current engine the handle stays empty and the callbacks run
        // just the same.
        if (engine::Engine* engine = engine::Engine::TryCurrent())
            overlay = StandinAdOverlay::Open(*engine, plan.frames + showFrames);
        _kit._async.Later(plan.frames + showFrames, [self, shared, mode, overlay] {
            --self->_kit._showsUnderway;
            // The handle is asked again here because a scene load may have removed the overlay in
            // the meantime.
            if (engine::GameObject* cover = overlay.Get())
                cover->Destroy();
            // The verification is sent in NotVerified mode too, with verified false but amount and
            // name still filled in, so a listener has to look at the flag before it grants
            // anything. VerifiedTwice repeats the same values ahead of onCompleted.
            RewardVerification verification;
            verification.verified = mode != AdShowMode::NotVerified;
            verification.amount = self->_request.rewardCount;
            verification.name = self->_request.rewardName;
            Call(shared->onRewardVerified, verification);
            if (mode == AdShowMode::VerifiedTwice)
                Call(shared->onRewardVerified, verification);
            Call(shared->onCompleted);
            Call(shared->onClosed);
        });
    }

    // Only sets a flag, which a pending load checks when its turn comes. A show doesn't look at it
    // and runs to its close.
    void Dispose() override {
        _kit._context.Control().Record(ops::kAdDispose, "");
        _disposed = true;
    }

private:
    StandinAdKit& _kit;
    RewardVideoRequest _request;
    bool _disposed = false;
};

// The failure reporter captures the context rather than the kit, and turns the operation and error
// into one log line.
StandinAdKit::StandinAdKit(StandinContext& context)
    : _context(context), _async(context.GetDispatcher(),
                                [&context](KitLogLevel level, std::string_view op, std::string_view error) {
                                    context.Emit(level, std::string(op) + " failed: " + std::string(error));
                                }) {}

StandinAdKit::~StandinAdKit() = default;

void StandinAdKit::Init(const AdConfig& config, const AdPrivacy& privacy) {
    // The media key is a secret: accepted and ignored, never recorded.
    _context.Control().Record(ops::kAdInit, "mediaId=" + engine::SanitizeForLog(config.mediaId, 64) +
                                                " mediaName=" + engine::SanitizeForLog(config.mediaName, 64) +
                                                " debugLog=" + Bool(config.debugLog) + " mediaVersion=" +
                                                engine::SanitizeForLog(config.mediaVersion, 64) +
                                                " channel=\"" + engine::SanitizeForLog(config.channel, 64) +
                                                "\" clientId=" + engine::SanitizeForLog(config.clientId, 64) +
                                                " " + PrivacyText(privacy));
    // Taken from every Init, also a repeated one, so the latest call decides about debug lines.
    // The guard below then keeps a repeat from starting a second wait.
    _debugLog = config.debugLog;
    if (_initialized || _initPending)
        return;
    const int frames = _context.Control().AdInitFrames();
    // With zero frames the kit is ready before Init returns; otherwise IsInitialized stays false
    // until the scheduled lambda runs.
    if (frames == 0) {
        _initialized = true;
        return;
    }
    _initPending = true;
    _async.Later(frames, [this] {
        _initPending = false;
        _initialized = true;
    });
}

void StandinAdKit::RequestPermissions() {
    _context.Control().Record(ops::kAdRequestPermissions, "");
}

// The kit keeps no pointer to the video. It lives as long as the game's reference or a pending
// load or show lambda, and holds its own copy of the request.
std::shared_ptr<IRewardVideo> StandinAdKit::CreateRewardVideo(const RewardVideoRequest& request) {
    _context.Control().Record(ops::kAdCreateRewardVideo,
                              "space=" + engine::SanitizeForLog(request.spaceId, 64) +
                                  " extra=" + engine::SanitizeForLog(request.extra, 256) +
                                  " rewardName=" + engine::SanitizeForLog(request.rewardName, 64) +
                                  " rewardCount=" + engine::FormatInt(request.rewardCount) +
                                  " userId=" + engine::SanitizeForLog(request.userId, 64));
    return std::make_shared<Video>(*this, request);
}

void StandinAdKit::Debug(const std::string& text) const {
    if (_debugLog)
        _context.Emit(KitLogLevel::Debug, "ads: " + text);
}

} // namespace sdk
