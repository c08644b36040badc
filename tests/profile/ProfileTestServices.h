#pragma once

#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "profile/world/IProfileServices.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A small game around the profile: design data made in code, a manual clock, a seeded (or scripted) random
// source, and every event recorded in order.
class ProfileTestServices final : public IProfileServices {
public:
    struct Sent {
        std::string name;
        std::string payload;
    };

    explicit ProfileTestServices(
        std::unique_ptr<engine::IRandom> randomSource = std::make_unique<engine::Random>(7),
        std::unique_ptr<engine::IRandom> poolRandom = std::make_unique<engine::Random>(11));

    void Send(std::string_view eventName, const std::string& payload) override;
    const ::Config& Config() const override { return config; }
    const ::ConfigSO& ConfigSO() const override { return configSO; }
    ::MerchantGoodsPool& MerchantGoodsPool() override { return pool; }
    engine::IRandom& RandomSource() override { return *randomSource; }
    const engine::IClock& Clock() const override { return clock; }
    void PlayEncourage2() override { sent.push_back({"sound:Encourage2", ""}); }
    void PlayEncourage5() override { sent.push_back({"sound:Encourage5", ""}); }

    // Rebuilds the catalogue and its pools from configSO.
    void RebuildCatalogue();
    // Names of the events sent so far, in order.
    std::vector<std::string> Names() const;
    // Tip numbers sent so far, in order.
    std::vector<int> Tips() const;
    int Count(std::string_view name) const;

    ::Config config;
    ::ConfigSO configSO;
    engine::ManualClock clock;
    std::unique_ptr<engine::IRandom> randomSource;
    ::MerchantGoodsPool pool;
    std::vector<Sent> sent;
    std::function<void(std::string_view)> onSend; // runs before an event is recorded
};

// 31 December 2026 is a Thursday.
engine::LocalDateTime Date(int year, int month, int day, int hour = 12, int minute = 0);

#include "profile/world/World.h"

// A World over test services; `services` stays reachable after the World took ownership.
struct TestWorld {
    explicit TestWorld(std::unique_ptr<ProfileTestServices> owned = std::make_unique<ProfileTestServices>())
        : services(*owned), world(std::move(owned)) {}
    ProfileTestServices& services;
    World world;
};
