/*
 * Runs two Standin objects one after the other over one data folder and compares what the second
 * gives back with what the first stored: the user's id, the number of records and the downloaded
 * bytes. Both share the engine, clock, file store and HTTP client, while each has its own Random.
 */
#include "sdk/standin/Standin.h"

#include "engine/files/DiskFileStore.h"
#include "engine/http/HttpRequest.h"
#include "sdk/StandinFixture.h"

#include <gtest/gtest.h>

namespace sdk::test {
namespace {

// The composed stand-in on a data folder: the local user saves a record in one run and finds it in the next.
TEST(StandinTest, ALocalPlayersRecordIsThereInTheNextRun) {
    TempFolder data;
    engine::Engine engine;
    engine::ManualClock clock{At(5, 10), 8 * 3600};
    engine::DiskFileStore files;
    engine::HttpClient http{
        [&engine](std::function<void()> work) { engine.GetDispatcher().Post(std::move(work)); }};
    std::filesystem::create_directories(data.Path() / "standin");
    files.WriteTextAtomic(data.Path() / "standin" / "standin.json", R"({"localPlayerName": "守城人"})");
    files.WriteTextAtomic(data.Path() / "save.json", R"({"YuanBao":8000})");
    std::string objectId;
    {
        // Declared before the Standin so that it is destroyed after it; the closing brace ends the
        // first run before the second one opens the same folder.
        engine::Random random{1};
        Standin standin(engine.GetDispatcher(), clock, random, files, http, data.Path());
        const BackendUser& user = standin.Backend().BindLocalUser();
        objectId = user.objectId;
        EXPECT_EQ(user.Attribute("nickname"), "守城人");
        auto save = standin.CloudSave().Save(
            standin.CloudSave().MakeRecord({user.objectId, user.Attribute("nickname"), clock.LocalNow(),
                                            60000, 100, data.Path() / "save.json"}));
        engine.RunUntil([&] { return save.IsDone(); }, 5);
        ASSERT_TRUE(save.Succeeded());
    }
    // A different seed from the first run's 1, so an equal objectId cannot come from repeating the
    // same random sequence.
    engine::Random random{2};
    Standin standin(engine.GetDispatcher(), clock, random, files, http, data.Path());
    EXPECT_EQ(standin.Backend().BindLocalUser().objectId, objectId);
    auto list = standin.CloudSave().List();
    engine.RunUntil([&] { return list.IsDone(); }, 5);
    ASSERT_EQ(list.Result().size(), 1u);
    auto request = http.Get(list.Result()[0].DownloadUrl());
    engine.RunUntil([&] { return request->IsDone(); }, 5);
    EXPECT_EQ(request->Body(), R"({"YuanBao":8000})");
}

} // namespace
} // namespace sdk::test
