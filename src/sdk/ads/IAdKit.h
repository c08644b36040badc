#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// What the ad platform is told about the game at initialisation.
struct AdConfig {
    std::string mediaId;   // the game's media identifier (7 digits)
    std::string mediaName; // the game's title
    std::string mediaKey;  // secret of the ad platform: never logged or recorded
    bool debugLog = false;
    std::string mediaVersion;
    std::string channel;
    std::string clientId;
};

// Which device data the ad platform may use. The game refuses every one.
struct AdPrivacy {
    bool canUseLocation = false;
    bool hasLocation = false;
    bool canUsePhoneState = false;
    bool canUseWifiState = false;
    bool canUseWriteExternal = false;
    bool canGetAppList = false;
    bool canUseAndroidId = false;
    std::string imei;
    std::optional<std::string> oaid;
    bool hasCustomUser = false;
};

// The content of one rewarded-video request.
struct RewardVideoRequest {
    std::string spaceId;
    std::string extra;
    std::string rewardName;
    int rewardCount = 0;
    std::string userId;
};

// Load callbacks of a rewarded video; an error's message may be absent.
struct RewardVideoLoadListener {
    std::function<void()> onCached;
    std::function<void()> onLoaded;
    std::function<void(int code, const std::optional<std::string>& message)> onError;
};

// What the platform reports when it has checked a watched video's reward.
struct RewardVerification {
    bool verified = false;
    int amount = 0;
    std::string name;
    int code = 0;
    std::string message;
};

// Interaction callbacks of a shown rewarded video.
struct RewardVideoShowListener {
    std::function<void()> onShown;
    std::function<void()> onClosed;
    std::function<void()> onCompleted;
    std::function<void(int code, const std::optional<std::string>& message)> onError;
    std::function<void()> onSkipped;
    std::function<void()> onClicked;
    std::function<void(const RewardVerification&)> onRewardVerified;
};

// One rewarded video. Callbacks arrive on the frame thread, never inside the call that caused them.
class IRewardVideo {
public:
    virtual ~IRewardVideo() = default;
    virtual std::string AdType() const = 0;
    virtual void Load(RewardVideoLoadListener listener) = 0;
    virtual void Show(RewardVideoShowListener listener) = 0;
    // Drops the pending load callbacks; a show already under way still delivers its callbacks.
    virtual void Dispose() = 0;
};

// The ad platform.
class IAdKit {
public:
    virtual ~IAdKit() = default;
    virtual void Init(const AdConfig& config, const AdPrivacy& privacy) = 0; // immediate
    virtual bool IsInitialized() const = 0;
    virtual void RequestPermissions() = 0;
    virtual std::shared_ptr<IRewardVideo> CreateRewardVideo(const RewardVideoRequest& request) = 0;
};

} // namespace sdk
