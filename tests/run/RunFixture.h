#pragma once

#include "core/data/ConfigSO.h"
#include "core/data/DataEnums.h"
#include "core/game/GameRootFixture.h"
#include "core/game/OwnedPtr.h"
#include "data/ShippedData.h"
#include "engine/audio/AudioSource.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "profile/chests/RewardTally.h"
#include "profile/controller/IProfileTransaction.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "profile/world/GameProfileServices.h"
#include "profile/world/World.h"
#include "support/Dates.h"

#include <functional>
#include <memory>
#include <vector>

namespace run_test {

// A profile transaction that runs the change step at once and completes as told: true, false (the profile is
// not restored here: the tests look at what the run did), or later (the completion waits in `pending`).
class FakeTransaction final : public IProfileTransaction {
public:
    enum class Outcome { Saved, Failed, Later };
    Outcome outcome = Outcome::Saved;
    int calls = 0;
    std::vector<std::function<void(bool)>> pending;

    void BackupAndPush(std::function<void()> change, std::function<void(bool)> completion) override {
        ++calls;
        bool ok = true;
        try {
            change();
        } catch (...) {
            ok = false;
        }
        if (!ok || outcome == Outcome::Failed)
            completion(false);
        else if (outcome == Outcome::Saved)
            completion(true);
        else
            pending.push_back(std::move(completion));
    }
};

// A game root on the shipped design data with a new player's profile in its World; the run state is the
// test's to make.
class RunFixture : public gamecore_test::GameRootFixture {
protected:
    engine::Random random{7};
    engine::ManualClock clock{engine::testing_support::At(2026, 12, 31, 10), 0};
    FakeTransaction transaction;

    void SetUp() override {
        GameRootFixture::SetUp();
        game->RecordInstance();
        UseDesign(shipped::Design());
        auto pool = MakeOwned<MerchantGoodsPool>(std::make_unique<engine::Random>(3));
        pool->SetGoodsList(Game::ConfigSO());
        for (GoodsClass goodsClass :
             {GoodsClass::Yuanbao, GoodsClass::Yuque, GoodsClass::Ling, GoodsClass::Hero, GoodsClass::Tec})
            pool->SetGoodsPool(goodsClass);
        Game::InstallSharedObjects(MakeOwned<SkipChestCounter>(), MakeOwned<CDKeyRewardCounter>(),
                                   std::move(pool), MakeOwned<StageRewardCounter>());
        game->SetWorld(MakeOwned<World>(std::make_unique<GameProfileServices>(random, clock)));
        Game::World().LoadNewPlayerData();
        AddSounds();
    }

    // One source per sound and music of the game, so the run's sounds can play.
    void AddSounds() {
        ::AudioManager& audio = Game::AudioManager();
        engine::GameObject& object = engine.ActiveScene().Create("Sounds");
        for (std::string_view name : ::AudioManager::SoundNames)
            audio.Sounds[std::string(name)] =
                &object.AddComponent<engine::AudioSource>(std::string(name), false);
        audio.MainTheme = &object.AddComponent<engine::AudioSource>("MainTheme", true);
        audio.NormalBattle = &object.AddComponent<engine::AudioSource>("NormalBattle", true);
        audio.BossBattle = &object.AddComponent<engine::AudioSource>("BossBattle", true);
    }

    // Replaces the root's design data (a copy the test may have changed).
    void UseDesign(const DesignData& data) {
        auto design = std::make_unique<DesignData>(data);
        design->dataTable.Monster = "[]";
        game->SetDesignData(std::move(design));
    }

    // The events sent since the last call, as "name:payload".
    std::vector<std::string> Sent() {
        std::vector<std::string> sent = *journal;
        journal->clear();
        return sent;
    }
};

} // namespace run_test
