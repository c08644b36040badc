#pragma once

// One start of the game scene's save service on a data folder on disk: the real World, the platform
// stand-in's kits and routes, the real HTTP client. Destroying it ends the start (as a quit would).
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/files/DiskFileStore.h"
#include "engine/files/DiskWorker.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/util/Random.h"
#include "platform/saves/GameSaves.h"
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

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace saves_test {

// The weekday is set apart from the other fields so that it agrees with the date.
inline engine::LocalDateTime March(int day, int hour) {
    engine::LocalDateTime t{2026, 3, day, hour, 0, 0, 0, 0};
    t.weekday = engine::WeekdayOf(2026, 3, day);
    return t;
}

struct StandinRun {
    explicit StandinRun(const std::filesystem::path& data, engine::HttpClientSettings httpSettings = {},
                        std::string_view unionid = "union-1")
        : dataDir(data),
          http([this](std::function<void()> work) { engine.GetDispatcher().Post(std::move(work)); },
               httpSettings) {
        backend.BindUser(sdk::StandinBackendKit::MakeUser(unionid, "玩家一"));
        routes.Add("cloud", cloudKit.DownloadRoute());
        routes.Install(http);
        game.services.clock.SetLocal(March(4, 12));
        context.SetDisk(&disk);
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
            [this](int tip) { tips.push_back(tip); }, &disk,
            [this] { return engine.GetTime().UnscaledNow(); }});
        // Subscribed before a test can call Init, so that no load of this start escapes the count.
        loadedSub = saves->OnGameSaveLoaded.Subscribe([this] { ++loaded; });
    }
    ~StandinRun() {
        // The component goes first, while the services it refers to still exist. The tick gives
        // the engine a frame to carry out the destruction, and the wait lets disk work already
        // queued finish.
        if (object)
            object->Destroy();
        engine.Tick();
        disk.WaitIdle();
    }

    // Frames with a little real time between them, so real-time waits (HTTP time-outs) can pass too; the
    // device clock moves with the frames.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
            disk.WaitIdle(); // the disk work of this frame is done before the next: the runs stay repeatable
            // Sixty frames move this clock by one second. The clock in game.services is a separate
            // one and stays where it was set.
            clock.Advance(1.0 / 60);
            // Real time passes after frames 32, 64 and so on, so the default 60 frames sleep once.
            if (i % 32 == 31)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void StartAndSettle(int frames = 60) {
        saves->Init();
        saves->PullSave();
        Frames(frames);
    }
    std::vector<sdk::CloudRecord> Records() {
        auto list = cloudKit.List();
        // The listing needs the engine to run, so it is pumped here. Waiting for the disk inside
        // the condition lets file work land before the next look. Unlike Frames, this leaves the
        // device clock alone.
        engine.RunUntil(
            [&] {
                disk.WaitIdle();
                return list.IsDone();
            },
            10);
        return list.Result();
    }
    std::string Download(const sdk::CloudRecord& record) {
        auto request =
            http.Get(record.DownloadUrl(), engine::HttpOptions{.maxBodyBytes = engine::kHttpSaveBodyLimit});
        engine.RunUntil([&] { return request->IsDone(); }, 10);
        return request->Body();
    }
    std::string SaveFile() const { return engine::testing_support::ReadFile(dataDir / "save.json"); }
    // Runs a push that adds yuanBao and returns what the completion heard: empty if it was not
    // called, several entries if it was called again. The completion writes to a local, so frames
    // must cover the whole push.
    std::vector<bool> Push(int yuanBao, int frames = 60) {
        std::vector<bool> results;
        saves->BackupAndPush([&, yuanBao] { game.world.PlayerData().WealthYuanBao().AddYuanBao(yuanBao); },
                             [&](bool ok) { results.push_back(ok); });
        Frames(frames);
        return results;
    }
    int YuanBao() { return game.world.PlayerData().WealthYuanBao().YuanBao(); }

    // Members are built in this order and destroyed in reverse: dataDir, engine, clock and random
    // must precede context, which takes them, and context must precede the kits.
    std::filesystem::path dataDir;
    engine::Engine engine;
    engine::ManualClock clock{March(4, 12), 8 * 3600};
    engine::Random random{3};
    engine::DiskFileStore files;
    engine::HttpClient http;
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
    // Last: the disk work queued is finished before the kits and files go.
    engine::DiskWorker disk{engine.GetDispatcher()};
};

} // namespace saves_test
