#pragma once

#include "engine/base/Component.h"
#include "engine/routine/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {
class IClock;
}
namespace sdk {
class IAdKit;
class IRewardVideo;
struct RewardVerification;
} // namespace sdk

// The rewarded videos of the game scene. It keeps one video loaded in the background, plays it for a reward
// number asked by a page (1 skips a war, 2 gives run coins, 3 gives a story attempt) and grants the reward
// when the platform confirms it. Frame thread only; everything it starts ends with the component.
class VideoAD final : public engine::Component {
public:
    struct Settings {
        std::string mediaId;
        std::string mediaName;
        std::string mediaKey; // secret: never logged
        std::string spaceId;  // the rewarded-video space of every request
        std::string rewardName;
        std::string clientId;
        bool debugLog = false;
    };
    // What a verified reward does; each defaults to the game root's when left empty.
    struct Rewards {
        std::function<void(const std::string& eventName)> sendEvent; // Game::SendEvent
        std::function<void(int tip)> showTips;                       // "showTips" with the tip number
        std::function<int()> adCoin;                                 // Config.AdCoin
        std::function<void(int coins)> addRunCoins;                  // the run's coins
        std::function<void()> addTimesByAd;                          // PlayerDataController::AddTimesByAd
    };

    static constexpr int kSkipWarReward = 1;
    static constexpr int kRunCoinsReward = 2;
    static constexpr int kStoryAttemptReward = 3;
    static constexpr int kNotReadyTip = 19;
    static constexpr int kRewardCount = 9;

    // `kit` and `clock` (the ad log's time) outlive the component.
    VideoAD(sdk::IAdKit& kit, const engine::IClock& clock, Settings settings, Rewards rewards = {});
    ~VideoAD() override;

    // Initialises the ad kit with the settings and a privacy controller that refuses every device datum.
    void Init();
    // Asks the kit for its permissions once it is initialised.
    void RequestPermission();
    // Loads a new rewarded video in the background (initialising the kit first when needed), replacing the
    // one held. The orientation makes no difference.
    void LoadRewardVideoAd(bool horizontal);
    // Plays the held video for `rewardId`. Without an initialised kit or a usable video it logs why, shows
    // tip 19 and starts a new load.
    void PlayRewardVideoAd(int rewardId);

    int RewardId() const { return _rewardId; }
    void SetRewardId(int rewardId) { _rewardId = rewardId; }

    std::string TypeName() const override { return "VideoAD"; }

protected:
    void Awake() override;

private:
    struct Play;

    engine::Task<void> LoadTask();
    void NotReady();
    void Verified(Play& play, const sdk::RewardVerification& verification);
    void Grant(int rewardId);
    void AdLog(const std::string& text, bool error = false) const;

    sdk::IAdKit& _kit;
    const engine::IClock& _clock;
    Settings _settings;
    Rewards _rewards;
    int _rewardId = 0;
    std::shared_ptr<sdk::IRewardVideo> _tapRewardAd;
    bool _loadFailed = false;      // the held video's load reported an error
    std::thread::id _mainThreadId; // the thread the component woke up on (for the log lines)
};
