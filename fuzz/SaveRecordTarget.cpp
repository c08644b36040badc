/*
 * Feeds arbitrary bytes to the save loader as text and checks what must hold either way. A refused
 * input has to come with a reason and leave the profile exactly as it was. An accepted one is
 * written out, loaded into a second world and written again, and the two texts must be equal. Both
 * worlds run on the fixed services built here, so clock and seeds do not vary between inputs.
 */
#include "app/DataRoot.h"
#include "fuzz/FuzzTargets.h"

#include "core/data/DataEnums.h"
#include "core/data/DesignData.h"
#include "core/data/DesignDataLoader.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "fuzz/FuzzCheck.h"
#include "platform/saves/WorldSaveProfile.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "profile/world/IProfileServices.h"
#include "profile/world/World.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {
namespace {

// Read on the first call and then shared, so later inputs do not pay for the design folder again.
const DesignData& ShippedDesignData() {
    static const DesignData data = DesignDataLoader::Load(GameDataRoot() / "design");
    return data;
}

engine::LocalDateTime FixedNow() {
    engine::LocalDateTime now;
    now.year = 2026;
    now.month = 12;
    now.day = 31;
    now.hour = 12;
    // Derived from the same date as above, so the weekday cannot disagree with it.
    now.weekday = engine::WeekdayOf(2026, 12, 31);
    return now;
}

// The game around the profile, rebuilt for every input so that each run is the same: the shipped design
// data, the full catalogue, a fixed clock and seed, events dropped.
class FuzzProfileServices final : public IProfileServices {
public:
    // The goods pool draws from its own generator, seeded 6, so its draws do not shift the
    // sequence that RandomSource hands out from seed 5.
    FuzzProfileServices()
        : _data(ShippedDesignData()), _clock(FixedNow()), _random(5),
          _pool(std::make_unique<engine::Random>(6)) {
        _pool.SetGoodsList(_data.configSO);
        for (GoodsClass goodsClass :
             {GoodsClass::Yuanbao, GoodsClass::Yuque, GoodsClass::Ling, GoodsClass::Hero, GoodsClass::Tec})
            _pool.SetGoodsPool(goodsClass);
    }

    void Send(std::string_view, const std::string&) override {}
    const ::Config& Config() const override { return _data.config; }
    const ::ConfigSO& ConfigSO() const override { return _data.configSO; }
    ::MerchantGoodsPool& MerchantGoodsPool() override { return _pool; }
    engine::IRandom& RandomSource() override { return _random; }
    const engine::IClock& Clock() const override { return _clock; }
    void PlayEncourage2() override {}
    void PlayEncourage5() override {}

private:
    const DesignData& _data;
    engine::ManualClock _clock;
    engine::Random _random;
    ::MerchantGoodsPool _pool;
};

} // namespace

int FuzzSaveRecord(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    World world(std::make_unique<FuzzProfileServices>());
    world.LoadNewPlayerData();
    // The baseline for the refusal check; it must be taken after the new-player data is in and
    // before the load.
    const std::string before = world.SerializePlayerData();
    // The profile reaches the world through a captured reference, so the world is declared first
    // and destroyed last.
    WorldSaveProfile profile([&world]() -> World& { return world; });

    const std::optional<std::string> refused = profile.LoadPlayerDataText(text);
    if (refused) {
        Check(!refused->empty(), "a refused save record gave no reason");
        Check(world.SerializePlayerData() == before, "a refused save record changed the profile");
        return 0;
    }

    // What loaded is written out and reads back to the same profile.
    const std::string loaded = world.SerializePlayerData();
    // Has services of its own, so nothing but the written text passes from the first world to this
    // one.
    World again(std::make_unique<FuzzProfileServices>());
    WorldSaveProfile againProfile([&again]() -> World& { return again; });
    Check(!againProfile.LoadPlayerDataText(loaded), "a written save record does not load again");
    Check(again.SerializePlayerData() == loaded, "a written save record reads back to another profile");
    return 0;
}

} // namespace fuzz
