/*
 * Keeps one rewarded video ready, shows it on request and turns the kit's verification into a game
 * reward. LoadRewardVideoAd detaches LoadTask, which brings the kit up if needed, swaps the held
 * video for a new one and starts its load; PlayRewardVideoAd shows that video, and its appearance
 * starts the next load. A verified play goes through Verified to Grant, which picks the reward by
 * number. The kit calls back at its own time, so listeners reach the component through a handle
 * and do nothing once it is gone. _tapRewardAd and _loadFailed together decide whether a play can
 * start.
 */
#include "platform/ads/VideoAD.h"

#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/util/Clock.h"
#include "engine/util/Text.h"
#include "profile/controller/PlayerDataController.h"
#include "sdk/ads/IAdKit.h"

#include <stdexcept>
#include <utility>

namespace {

constexpr std::string_view kAdPrefix = "[VideoAD] ";
constexpr std::string_view kExtra = "{}";
constexpr std::string_view kUserId = "123";
constexpr std::string_view kMediaVersion = "1";

// The privacy controller handed to the kit: every device datum refused.
sdk::AdPrivacy RefuseEverything() {
    sdk::AdPrivacy privacy;
    privacy.canUseLocation = false;
    privacy.hasLocation = false;
    privacy.canUsePhoneState = false;
    privacy.canUseWifiState = false;
    privacy.canUseWriteExternal = false;
    privacy.canGetAppList = false;
    privacy.canUseAndroidId = false;
    privacy.imei = "";
    privacy.oaid.reset();
    privacy.hasCustomUser = false;
    return privacy;
}

} // namespace

// One play of a video: the reward number it was played for, granted at most once.
struct VideoAD::Play {
    int rewardId = 0;
    bool granted = false;
};

VideoAD::VideoAD(sdk::IAdKit& kit, const engine::IClock& clock, Settings settings, Rewards rewards)
    : _kit(kit), _clock(clock), _settings(std::move(settings)), _rewards(std::move(rewards)) {
    if (!_rewards.sendEvent)
        _rewards.sendEvent = [](const std::string& name) { Game::SendEvent(name); };
    if (!_rewards.showTips)
        _rewards.showTips = [](int tip) { Game::SendEvent(GameEvents::showTips, tip); };
    if (!_rewards.adCoin)
        _rewards.adCoin = [] { return Game::Config().AdCoin; };
    // Run coins have no default that works: an owner that plays videos for reward 2 must supply
    // this function, or Grant throws before its event is sent.
    if (!_rewards.addRunCoins)
        _rewards.addRunCoins = [](int) {
            throw std::logic_error("VideoAD: the run's coins cannot be reached (no run model)");
        };
    if (!_rewards.addTimesByAd)
        _rewards.addTimesByAd = [] { Game::GetController<PlayerDataController>().AddTimesByAd(); };
}

VideoAD::~VideoAD() = default;

void VideoAD::Awake() {
    // loadedLine compares the callback's thread with this id. Before Awake the id is the default
    // one, which matches no running thread, so the log would print false.
    _mainThreadId = std::this_thread::get_id();
}

void VideoAD::AdLog(const std::string& text, bool error) const {
    const std::string line =
        std::string(kAdPrefix) + text + " | Time: " + engine::FormatShortDateTime(_clock.LocalNow());
    if (error)
        engine::Log::Error(line);
    else
        engine::Log::Info(line);
}

void VideoAD::Init() {
    sdk::AdConfig config;
    config.mediaId = _settings.mediaId;
    config.mediaName = _settings.mediaName;
    config.mediaKey = _settings.mediaKey;
    config.debugLog = _settings.debugLog;
    config.mediaVersion = std::string(kMediaVersion);
    config.channel = "";
    config.clientId = _settings.clientId;
    // Init does not wait for the kit to become ready. Readiness is read from IsInitialized, which
    // LoadTask polls afterwards.
    _kit.Init(config, RefuseEverything());
    AdLog("初始化完毕");
}

void VideoAD::RequestPermission() {
    if (!_kit.IsInitialized()) {
        AdLog("the ad kit must be initialised before its permissions are requested");
        return;
    }
    _kit.RequestPermissions();
    AdLog("请求权限");
}

void VideoAD::LoadRewardVideoAd(bool /*horizontal*/) {
    engine::LifetimeScope scope(Life());
    // LoadTask resumes on this object after its waits, so it is bound to the component's lifetime
    // and must not outlive it.
    engine::Detach(LoadTask(), Life(), "VideoAD.LoadRewardVideoAd");
}

engine::Task<void> VideoAD::LoadTask() {
    if (!_kit.IsInitialized()) {
        AdLog("the ad kit is not initialised; initialising it now");
        Init();
        // There is no time limit here: the wait ends when the kit reports itself ready or when the
        // component's end stops the task.
        while (!_kit.IsInitialized())
            co_await engine::NextFrame{};
        AdLog("the ad kit's initialisation is complete");
    }
    // The old video is disposed of explicitly before its pointer is dropped, so the component
    // holds at most one video.
    if (_tapRewardAd) {
        _tapRewardAd->Dispose();
        _tapRewardAd.reset();
    }
    sdk::RewardVideoRequest request;
    request.spaceId = _settings.spaceId;
    request.extra = std::string(kExtra);
    request.rewardName = _settings.rewardName;
    request.rewardCount = kRewardCount;
    request.userId = std::string(kUserId);
    _tapRewardAd = _kit.CreateRewardVideo(request);
    // Cleared before Load is called, so an error reported from inside Load is kept and not wiped
    // afterwards.
    _loadFailed = false;

    const engine::Handle<VideoAD> self = Self<VideoAD>();
    // Weak, because the listener is handed to this same video: a shared pointer would keep the
    // video alive through its own listener if it stores it.
    const std::weak_ptr<sdk::IRewardVideo> video = _tapRewardAd;
    // Copied now, since the held video may be another one, or none, when the callback arrives.
    const std::string adType = _tapRewardAd->AdType();
    auto loadedLine = [self, adType](std::string_view what) {
        VideoAD* ad = self.Get();
        if (!ad)
            return;
        ad->AdLog(engine::Log::Format(
            "{0}素材 " + std::string(what) + " 完毕! ad != null: {1} Thread On MainThread: {2}", adType,
            ad->_tapRewardAd != nullptr, std::this_thread::get_id() == ad->_mainThreadId));
    };
    sdk::RewardVideoLoadListener listener;
    listener.onCached = [loadedLine] { loadedLine("Cached"); };
    listener.onLoaded = [loadedLine] { loadedLine("Load"); };
    listener.onError = [self, video](int code, const std::optional<std::string>& message) {
        VideoAD* ad = self.Get();
        if (!ad)
            return;
        ad->AdLog(engine::Log::Format("加载激励视频错误! 错误 code: {0} message: {1}", code,
                                      engine::SanitizeForLog(message.value_or("NULL"))),
                  true);
        // Only an error of the video still held counts; a late error from a replaced one must not
        // block its successor. The null test matters too: an expired video locks to null, which
        // would otherwise equal an empty _tapRewardAd.
        if (ad->_tapRewardAd && ad->_tapRewardAd == video.lock())
            ad->_loadFailed = true;
    };
    _tapRewardAd->Load(std::move(listener));
}

void VideoAD::NotReady() {
    // The load started here does not resume the refused play: the player has to ask again, and the
    // reward number of that attempt is not kept.
    _rewards.showTips(kNotReadyTip);
    LoadRewardVideoAd(false);
}

void VideoAD::PlayRewardVideoAd(int rewardId) {
    if (!_kit.IsInitialized()) {
        AdLog("the ad kit must be initialised before a video is played");
        NotReady();
        return;
    }
    // Usable means held and without a reported load error. onCached and onLoaded only write log
    // lines, so they do not take part in this test.
    if (!_tapRewardAd || _loadFailed) {
        engine::Log::Error(std::string(kAdPrefix) + "未加载好视频,无法播放!");
        NotReady();
        return;
    }
    _rewardId = rewardId;
    // Each play gets its own record, shared with its verification listener. A later play or
    // SetRewardId changes _rewardId but not the number this video pays out: a play started for 1
    // still grants 1 after _rewardId becomes 3.
    auto play = std::make_shared<Play>();
    play->rewardId = rewardId;

    const engine::Handle<VideoAD> self = Self<VideoAD>();
    auto event = [self](std::string_view what) {
        if (VideoAD* ad = self.Get())
            ad->AdLog("激励视频 " + std::string(what));
    };
    sdk::RewardVideoShowListener listener;
    // The next load begins as soon as this video appears. The swap it causes does not lose the
    // reward, because the verification listener depends on self and play, not on _tapRewardAd.
    listener.onShown = [self, event] {
        event("onAdShow");
        if (VideoAD* ad = self.Get())
            ad->LoadRewardVideoAd(false);
    };
    listener.onClosed = [event] { event("onAdClose"); };
    listener.onCompleted = [event] { event("onVideoComplete"); };
    listener.onSkipped = [event] { event("onSkippedVideo"); };
    listener.onClicked = [event] {
        event("onAdVideoBarClick");
        engine::Log::Error("激励视频 点击");
    };
    listener.onError = [self](int code, const std::optional<std::string>& message) {
        VideoAD* ad = self.Get();
        if (!ad)
            return;
        ad->AdLog(engine::Log::Format("激励视频 onVideoError code: {0} message: {1}", code,
                                      engine::SanitizeForLog(message.value_or("NULL"))),
                  true);
        // A video that fails while playing is handled like one that was never ready: tip 19 and a
        // fresh load.
        ad->NotReady();
    };
    listener.onRewardVerified = [self, play](const sdk::RewardVerification& verification) {
        if (VideoAD* ad = self.Get())
            ad->Verified(*play, verification);
    };
    _tapRewardAd->Show(std::move(listener));
}

void VideoAD::Verified(Play& play, const sdk::RewardVerification& verification) {
    AdLog(engine::Log::Format("激励视频 onRewardVerify ad: {0} verified: {1} amount: {2} name: {3} code: {4} "
                              "message: {5}",
                              "RewardVideo", verification.verified, verification.amount,
                              engine::SanitizeForLog(verification.name), verification.code,
                              engine::SanitizeForLog(verification.message)));
    // A refusal leaves granted false, so a later positive verification of the same play can still
    // pay.
    if (!verification.verified)
        return;
    if (play.granted) {
        engine::Log::Warning("VideoAD: a second verification of the same video grants nothing");
        return;
    }
    // Marked before Grant runs, so a repeated callback pays nothing even if it arrives during
    // Grant or after Grant has thrown.
    play.granted = true;
    Grant(play.rewardId);
}

void VideoAD::Grant(int rewardId) {
    switch (rewardId) {
    case kSkipWarReward:
        _rewards.sendEvent(std::string(GameEvents::AdOnRewardVerify_1));
        break;
    case kRunCoinsReward:
        // The coins are added before the event goes out, so its receivers run after the change.
        // With adCoin returning 50, addRunCoins gets 50.
        _rewards.addRunCoins(_rewards.adCoin());
        _rewards.sendEvent(std::string(GameEvents::AdOnRewardVerify_2));
        break;
    case kStoryAttemptReward:
        _rewards.addTimesByAd();
        break;
    // Any other number, such as the initial 0, grants nothing.
    default:
        break;
    }
}
