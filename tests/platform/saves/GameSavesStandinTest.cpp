// The cloud save over the real World and the platform stand-in's kits, on a data folder on disk.
#include "platform/saves/GameSaves.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/files/DiskFileStore.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/util/Random.h"
#include "platform/saves/KitSaveCloud.h"
#include "platform/saves/WorldSaveProfile.h"
#include "profile/ProfileTestServices.h"
#include "profile/world/World.h"
#include "sdk/backend/StandinBackendKit.h"
#include "sdk/cloudsave/StandinCloudSaveKit.h"
#include "sdk/permissions/StandinPermissions.h"
#include "sdk/standin/StandinContext.h"
#include "sdk/standin/StandinRoutes.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using engine::testing_support::TempFolder;

engine::LocalDateTime March(int day, int hour) {
    engine::LocalDateTime t{2026, 3, day, hour, 0, 0, 0, 0};
    t.weekday = engine::WeekdayOf(2026, 3, day);
    return t;
}

// One start of the game scene's save service on a data folder.
struct StandinRun {
    explicit StandinRun(const std::filesystem::path& data) : dataDir(data) {
        backend.BindUser(sdk::StandinBackendKit::MakeUser("union-1", "玩家一"));
        routes.Add("cloud", cloudKit.DownloadRoute());
        routes.Install(http);
        game.services.clock.SetLocal(March(4, 12));
        object = &engine.ActiveScene().Create("GameSaves");
        saves = &object->AddComponent<GameSaves>(GameSaves::Services{
            std::make_unique<WorldSaveProfile>([this]() -> ::World& { return game.world; }),
            std::make_unique<KitSaveCloud>(cloudKit, backend), http, files, clock, permissions,
            data / "save.json",
            [this] {
                const auto user = backend.CurrentUser().value();
                return std::pair<std::string, std::string>(user.objectId, user.Attribute("nickname"));
            },
            [this](bool failed) { requestFailed.push_back(failed); },
            [this](int tip) { tips.push_back(tip); }});
        loadedSub = saves->OnGameSaveLoaded.Subscribe([this] { ++loaded; });
    }
    ~StandinRun() {
        if (object)
            object->Destroy();
        engine.Tick();
    }

    void StartAndSettle() {
        saves->Init();
        saves->PullSave();
        engine.RunFrames(60);
    }
    std::vector<sdk::CloudRecord> Records() {
        auto list = cloudKit.List();
        engine.RunUntil([&] { return list.IsDone(); }, 10);
        return list.Result();
    }
    std::string Download(const sdk::CloudRecord& record) {
        auto request =
            http.Get(record.DownloadUrl(), engine::HttpOptions{.maxBodyBytes = engine::kHttpSaveBodyLimit});
        engine.RunUntil([&] { return request->IsDone(); }, 10);
        return request->Body();
    }
    std::string SaveFile() const { return engine::testing_support::ReadFile(dataDir / "save.json"); }
    std::vector<bool> Push(int yuanBao) {
        std::vector<bool> results;
        saves->BackupAndPush([&, yuanBao] { game.world.PlayerData().WealthYuanBao().AddYuanBao(yuanBao); },
                             [&](bool ok) { results.push_back(ok); });
        engine.RunFrames(60);
        return results;
    }
    int YuanBao() { return game.world.PlayerData().WealthYuanBao().YuanBao(); }

    std::filesystem::path dataDir;
    engine::Engine engine;
    engine::ManualClock clock{March(4, 12), 8 * 3600};
    engine::Random random{3};
    engine::DiskFileStore files;
    engine::HttpClient http{
        [this](std::function<void()> work) { engine.GetDispatcher().Post(std::move(work)); }};
    sdk::StandinContext context{engine.GetDispatcher(), clock, random, dataDir};
    sdk::StandinBackendKit backend{context};
    sdk::StandinCloudSaveKit cloudKit{context, backend, files};
    sdk::StandinPermissions permissions{context.Control()};
    sdk::StandinRoutes routes;
    TestWorld game;
    engine::Handle<engine::GameObject> object;
    GameSaves* saves = nullptr;
    int loaded = 0;
    std::vector<bool> requestFailed;
    std::vector<int> tips;
    engine::Subscription loadedSub;
};

TEST(GameSavesWithTheStandin, AnEmptyFolderMakesOneRecordAndTheNextStartLoadsIt) {
    TempFolder data;
    std::string first;
    {
        StandinRun run(data.Path());
        run.StartAndSettle();
        EXPECT_EQ(run.loaded, 1);
        const auto records = run.Records();
        ASSERT_EQ(records.size(), 1u);
        first = run.game.world.SerializePlayerData();
        EXPECT_EQ(run.Download(records[0]), first);
        EXPECT_EQ(run.SaveFile(), first);
        EXPECT_EQ(records[0].Name(), run.backend.CurrentUser()->objectId);
        EXPECT_EQ(records[0].Summary(), "玩家一");
    }
    StandinRun run(data.Path());
    run.context.Control().SetListOrder(sdk::ListOrder::Shuffled);
    run.StartAndSettle();
    EXPECT_EQ(run.loaded, 1);
    EXPECT_EQ(run.game.world.SerializePlayerData(), first);
    EXPECT_EQ(run.Push(50), std::vector<bool>{true});
    const auto records = run.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(run.Download(records[0]), run.game.world.SerializePlayerData());
}

TEST(GameSavesWithTheStandin, KitFaultsRestoreOrCommitAsTheUploadWent) {
    TempFolder data;
    StandinRun run(data.Path());
    run.StartAndSettle();
    const int start = run.YuanBao();
    auto& control = run.context.Control();

    control.FailNth(sdk::ops::kCloudSave, 1, "disk full");
    EXPECT_EQ(run.Push(10), std::vector<bool>{false});
    EXPECT_EQ(run.YuanBao(), start);
    EXPECT_EQ(run.Records().size(), 1u);
    EXPECT_EQ(run.tips, std::vector<int>{GameSaves::kSaveFailedTip});

    control.FailNth(sdk::ops::kCloudList, 1, "listing down");
    EXPECT_EQ(run.Push(20), std::vector<bool>{true}) << "committed once stored";
    EXPECT_EQ(run.Records().size(), 2u);

    control.SetClockBack(24 * 3600);
    EXPECT_EQ(run.Push(30), std::vector<bool>{true});
    const auto records = run.Records();
    ASSERT_EQ(records.size(), 1u) << "the record just stored is kept although it reads older";
    EXPECT_EQ(run.YuanBao(), start + 50);
    EXPECT_EQ(run.Download(records[0]), run.game.world.SerializePlayerData());
}

TEST(GameSavesWithTheStandin, AFailedDownloadAtStartLeavesTheCloudAlone) {
    TempFolder data;
    {
        StandinRun run(data.Path());
        run.StartAndSettle();
    }
    StandinRun run(data.Path());
    run.context.Control().FailNth(sdk::ops::kCloudDownload, 1, "gone");
    const auto before = run.Records();
    run.StartAndSettle();
    EXPECT_EQ(run.loaded, 0);
    EXPECT_EQ(run.requestFailed, std::vector<bool>{true});
    EXPECT_EQ(run.Push(10), std::vector<bool>{false});
    const auto after = run.Records();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after[0].SameRecord(before[0]));
}

} // namespace
