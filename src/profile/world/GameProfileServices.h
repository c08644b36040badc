#pragma once

#include "profile/world/IProfileServices.h"

// The profile's services in the running game: the bus, the design data, the goods catalogue and the audio
// of the game root; the random source and the clock are the ones the game was started with.
class GameProfileServices final : public IProfileServices {
public:
    GameProfileServices(engine::IRandom& randomSource, const engine::IClock& clock)
        : _randomSource(randomSource), _clock(clock) {}

    void Send(std::string_view eventName, const std::string& payload) override;
    const ::Config& Config() const override;
    const ::ConfigSO& ConfigSO() const override;
    ::MerchantGoodsPool& MerchantGoodsPool() override;
    engine::IRandom& RandomSource() override { return _randomSource; }
    const engine::IClock& Clock() const override { return _clock; }
    void PlayEncourage2() override;
    void PlayEncourage5() override;

private:
    engine::IRandom& _randomSource;
    const engine::IClock& _clock;
};
