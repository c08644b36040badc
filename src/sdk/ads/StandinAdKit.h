#pragma once

#include "sdk/ads/IAdKit.h"
#include "sdk/standin/KitAsync.h"

#include <memory>
#include <string>

namespace sdk {

class StandinContext;

// The local ad platform. Initialised at once, or after the frames set by StandinControl::SetAdInitFrames.
// A video loads after the latency of ops::kAdLoad; a show answers onShown after the latency of ops::kAdShow,
// then after SetAdShowFrames frames (default 30, half a second) verifies the reward (count and name of the
// request), completes and closes, as SetAdShowMode says. Faults of ops::kAdLoad and ops::kAdShow become the
// listeners' onError. Every callback comes through the frame dispatcher; a video being shown stays alive
// until its show has ended, also when the game disposes of it. Frame thread only.
class StandinAdKit final : public IAdKit {
public:
    static constexpr int kLoadErrorCode = 40001;
    static constexpr int kShowErrorCode = 40002;

    explicit StandinAdKit(StandinContext& context);
    ~StandinAdKit() override;

    void Init(const AdConfig& config, const AdPrivacy& privacy) override;
    bool IsInitialized() const override { return _initialized; }
    void RequestPermissions() override;
    std::shared_ptr<IRewardVideo> CreateRewardVideo(const RewardVideoRequest& request) override;

    // Shows under way (between Show and the close, or the end of an erroring or silent show's answer).
    int ShowsUnderway() const { return _showsUnderway; }

private:
    class Video;
    friend class Video;

    void Debug(const std::string& text) const;

    StandinContext& _context;
    KitAsync _async;
    bool _initialized = false;
    bool _initPending = false;
    bool _debugLog = false;
    int _showsUnderway = 0;
};

} // namespace sdk
