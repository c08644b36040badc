#pragma once

#include "core/messaging/ObjectBag.h"

#include <string>
#include <string_view>

namespace engine {
class IRandom;
class IClock;
} // namespace engine

struct Config;
struct ConfigSO;
class MerchantGoodsPool;

// What the profile needs from the game around it: the bus, the design data, the goods catalogue, the
// source of new random generators, the clock and two cheers. The game's implementation forwards to the
// game root (GameProfileServices); tests give their own.
class IProfileServices {
public:
    virtual ~IProfileServices() = default;

    // Sends one event whose payload text is already made (see SendEvent).
    virtual void Send(std::string_view eventName, const std::string& payload) = 0;
    virtual const ::Config& Config() const = 0;
    virtual const ::ConfigSO& ConfigSO() const = 0;
    virtual ::MerchantGoodsPool& MerchantGoodsPool() = 0;
    // Every "new random generator" is a Fork() of this source.
    virtual engine::IRandom& RandomSource() = 0;
    virtual const engine::IClock& Clock() const = 0;
    virtual void PlayEncourage2() = 0; // the chest-opening cheer
    virtual void PlayEncourage5() = 0; // the card-raised cheer

    template <class... Args> void SendEvent(std::string_view eventName, const Args&... args) {
        Send(eventName, AOT::Utls::ObjectBag::Serialize(args...));
    }
};
