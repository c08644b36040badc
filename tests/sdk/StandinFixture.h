#pragma once

#include "engine/base/Engine.h"
#include "engine/files/DiskFileStore.h"
#include "engine/http/HttpClient.h"
#include "engine/routine/Task.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "sdk/backend/StandinBackendKit.h"
#include "sdk/cloudsave/StandinCloudSaveKit.h"
#include "sdk/standin/StandinContext.h"
#include "sdk/standin/StandinRoutes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace sdk::test {

using engine::testing_support::TempFolder;

// 2026-03-05 10:00 local time at UTC+8.
inline engine::LocalDateTime At(int day, int hour, int minute = 0) {
    return {.year = 2026, .month = 3, .day = day, .hour = hour, .minute = minute};
}

// The engine, a manual clock at UTC+8, a seeded random service, a data folder with save.json, the local
// backend user bound, a cloud kit and the engine's HTTP client with the stand-in's routes.
class StandinFixture : public ::testing::Test {
protected:
    StandinFixture() {
        backend.BindUser(StandinBackendKit::MakeUser("union-1", "玩家一"));
        routes.Add("cloud", cloud->DownloadRoute());
        routes.Install(http);
    }

    RecordFields Fields(engine::LocalDateTime modifiedAt, bool withFile = true) const {
        return {.name = "local-name",
                .summary = "玩家一",
                .modifiedAt = modifiedAt,
                .playedTime = 60000,
                .progress = 100,
                .gameFilePath = withFile ? savePath : std::filesystem::path()};
    }
    void WriteSave(std::string_view text) { files.WriteTextAtomic(savePath, text); }

    // Runs frames until the task is done (at most `limit`); returns the frames it took.
    template <class T> int Finish(const engine::Task<T>& task, int limit = 10) {
        int frames = 0;
        while (!task.IsDone() && frames < limit) {
            engine.Tick();
            ++frames;
        }
        return frames;
    }
    template <class T> T Value(const engine::Task<T>& task) {
        Finish(task);
        return task.Result();
    }
    // Saves a record made at `modifiedAt` with `text` as its game file.
    CloudRecord SaveAt(engine::LocalDateTime modifiedAt, std::string_view text) {
        WriteSave(text);
        return Value(cloud->Save(cloud->MakeRecord(Fields(modifiedAt))));
    }
    std::vector<CloudRecord> ListNow() { return Value(cloud->List()); }
    // The error text of a failed task ("" when it did not fail).
    template <class T> static std::string ErrorText(const engine::Task<T>& task) {
        try {
            task.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
    std::unique_ptr<StandinCloudSaveKit> MakeCloud() {
        return std::make_unique<StandinCloudSaveKit>(context, backend, files);
    }

    TempFolder data;
    engine::Engine engine;
    engine::ManualClock clock{At(5, 10), 8 * 3600};
    engine::Random random{7};
    engine::DiskFileStore files;
    std::filesystem::path savePath = data.Path() / "save.json";
    StandinContext context{engine.GetDispatcher(), clock, random, data.Path()};
    StandinBackendKit backend{context};
    std::unique_ptr<StandinCloudSaveKit> cloud = MakeCloud();
    engine::HttpClient http{
        [this](std::function<void()> work) { engine.GetDispatcher().Post(std::move(work)); }};
    StandinRoutes routes;
};

} // namespace sdk::test
