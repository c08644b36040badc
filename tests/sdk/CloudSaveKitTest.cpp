#include "sdk/cloudsave/StandinCloudSaveKit.h"

#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "sdk/StandinFixture.h"
#include "sdk/standin/KitError.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <set>

namespace sdk::test {
namespace {

// Keeps the order of the records, so comparing two results checks both which records were listed
// and in what order.
std::vector<std::int64_t> Sequences(const std::vector<CloudRecord>& records) {
    std::vector<std::int64_t> seqs;
    for (const auto& record : records)
        seqs.push_back(record.Sequence());
    return seqs;
}

using CloudSaveKitTest = StandinFixture;

// A caller's push as a coroutine: save, then list, then report how many records it saw.
engine::Task<int> SaveThenList(StandinCloudSaveKit* kit, RecordFields fields,
                               std::vector<std::string>* steps) {
    // The body runs up to its first wait inside the caller's call, so this step is visible as soon
    // as the coroutine returns. The kit and the steps are held by pointer and must outlive it,
    // while the fields are taken by value.
    steps->push_back("save");
    const CloudRecord stored = co_await kit->Save(kit->MakeRecord(fields));
    steps->push_back("saved " + kit->ToText(stored));
    const auto records = co_await kit->List();
    steps->push_back("listed");
    co_return static_cast<int>(records.size());
}

// A record built by hand, as a caller could, without a game file.
CloudRecord HandMade() {
    CloudRecord::Data data;
    data.name = "n";
    data.modifiedAt = At(5, 10);
    return CloudRecord(std::move(data));
}

// Runs the three asynchronous operations with and without a bound user. Even a call that is bound
// to fail must not finish inside itself, so callers meet one order of events for success and
// failure.
TEST_F(CloudSaveKitTest, EveryOperationAnswersOnTheNextFrameNeverInsideTheCall) {
    WriteSave("{}");
    const CloudRecord stored = SaveAt(At(5, 9), "{}");
    struct Case {
        const char* name;
        bool bound;
        std::function<bool(StandinCloudSaveKit&)> start; // returns whether the call's task is done, later
    };
    // Shared between the test and the watch lambda. Each started case replaces the stored check,
    // so it refers to the task started last, whatever its result type.
    std::shared_ptr<std::function<bool()>> done = std::make_shared<std::function<bool()>>();
    auto watch = [done](auto task) {
        *done = [task] {
            if (!task.IsDone())
                return false;
            (void)task.Error(); // observed: a failure here is expected
            return true;
        };
        return task.IsDone();
    };
    // The cases without a user save a record built by hand, because MakeRecord would throw before
    // Save was reached.
    const Case cases[] = {
        {"Save", true,
         [&](StandinCloudSaveKit& kit) { return watch(kit.Save(kit.MakeRecord(Fields(At(5, 10))))); }},
        {"List", true, [&](StandinCloudSaveKit& kit) { return watch(kit.List()); }},
        {"Delete", true, [&](StandinCloudSaveKit& kit) { return watch(kit.Delete(stored)); }},
        {"Save without a user", false, [&](StandinCloudSaveKit& kit) { return watch(kit.Save(HandMade())); }},
        {"List without a user", false, [&](StandinCloudSaveKit& kit) { return watch(kit.List()); }},
        {"Delete without a user", false, [&](StandinCloudSaveKit& kit) { return watch(kit.Delete(stored)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new backend starts without a user, and the fixture's user is bound to it only for the
        // cases that need one.
        StandinBackendKit otherBackend(context);
        if (c.bound)
            otherBackend.BindUser(*backend.CurrentUser());
        // The kit has to live past the tick below, since destroying it would cancel the pending
        // answer.
        StandinCloudSaveKit kit(context, otherBackend, files);
        EXPECT_FALSE(c.start(kit)) << "completed inside the call";
        engine.Tick();
        EXPECT_TRUE((*done)()) << "not completed after one frame";
    }
}

TEST_F(CloudSaveKitTest, AwaitingCallersResumeOnLaterFrames) {
    WriteSave("{}");
    std::vector<std::string> steps;
    auto push = SaveThenList(cloud.get(), Fields(At(5, 10)), &steps);
    EXPECT_EQ(steps, std::vector<std::string>{"save"}) << "returns at its first wait";
    Finish(push);
    ASSERT_TRUE(push.Succeeded());
    EXPECT_EQ(push.Result(), 1);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"save", "saved record 1 modified 2026-03-05 10:00:00", "listed"}));
}

// With a latency of 3, the listing is still open after frame 2 and done after frame 3. The save
// started after it keeps the default and is done after frame 1, so a slow operation does not hold
// up another.
TEST_F(CloudSaveKitTest, LatencyIsPerOperationAndAtLeastOneFrame) {
    context.Control().SetLatency(ops::kCloudList, 3);
    auto list = cloud->List();
    auto save = cloud->Save(cloud->MakeRecord(Fields(At(5, 10), false)));
    engine.RunFrames(1);
    EXPECT_TRUE(save.IsDone());
    engine.RunFrames(1);
    EXPECT_FALSE(list.IsDone());
    engine.RunFrames(1);
    EXPECT_TRUE(list.IsDone());
    EXPECT_THROW(context.Control().SetLatency(ops::kCloudList, 0), std::invalid_argument);
}

TEST_F(CloudSaveKitTest, SaveKeepsTheGameFileAsItWasAtTheCall) {
    WriteSave(R"({"YuanBao":8000})");
    auto save = cloud->Save(cloud->MakeRecord(Fields(At(5, 10))));
    // The bytes must be taken when Save is called. If they were read when the answer is given, the
    // download would return 1 instead of 8000.
    WriteSave(R"({"YuanBao":1})"); // rewritten before the save has answered
    const CloudRecord stored = Value(save);
    WriteSave(R"({"YuanBao":2})");

    auto request = http.Get(stored.DownloadUrl());
    engine.RunUntil([&] { return request->IsDone(); }, 10);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), R"({"YuanBao":8000})");
}

// Compares what Save returns with what a listing reads back. Sequence numbers grow with each save,
// and owner plus sequence make up the download address.
TEST_F(CloudSaveKitTest, StoredRecordCarriesTheFieldsAndItsIdentity) {
    const CloudRecord first = SaveAt(At(5, 10), "a");
    const CloudRecord second = SaveAt(At(5, 11), "b");
    EXPECT_TRUE(first.IsStored());
    EXPECT_LT(first.Sequence(), second.Sequence());
    EXPECT_EQ(first.Owner(), backend.CurrentUser()->objectId);
    EXPECT_EQ(first.DownloadUrl(),
              "standin://cloud/" + first.Owner() + "/" + engine::FormatInt(first.Sequence()));
    EXPECT_EQ(cloud->ToText(first),
              "record " + engine::FormatInt(first.Sequence()) + " modified 2026-03-05 10:00:00");

    const auto listed = ListNow();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0].SameRecord(first));
    EXPECT_FALSE(listed[0].SameRecord(second));
    EXPECT_EQ(listed[0].Name(), "local-name");
    EXPECT_EQ(listed[0].Summary(), "玩家一");
    EXPECT_EQ(listed[0].PlayedTime(), 60000.0);
    EXPECT_EQ(listed[0].Progress(), 100);
    EXPECT_TRUE(listed[0].HasGameFile());
    EXPECT_EQ(listed[1].ModifiedAt(), At(5, 11)) << "weekday included";
}

// Saves six records and lists them in each of the three orders. Reversed and shuffled listings
// change only the order, never which records appear.
TEST_F(CloudSaveKitTest, ListOrderIsInsertionReversedOrSeededShuffle) {
    std::vector<std::int64_t> inserted;
    for (int i = 0; i < 6; ++i)
        inserted.push_back(SaveAt(At(5, 10 + i), "x").Sequence());
    EXPECT_EQ(Sequences(ListNow()), inserted);

    context.Control().SetListOrder(ListOrder::Reversed);
    EXPECT_EQ(Sequences(ListNow()), std::vector<std::int64_t>(inserted.rbegin(), inserted.rend()));

    context.Control().SetListOrder(ListOrder::Shuffled);
    const auto shuffled = Sequences(ListNow());
    EXPECT_NE(shuffled, inserted);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), inserted.begin(), inserted.end()));
    // A second context over the same folder starts again from seed 7 and shuffles on its first
    // listing. The equal order shows that the shuffle depends on the seed and not on the two
    // listings made before it.
    engine::Random sameSeed(7);
    StandinContext replay(engine.GetDispatcher(), clock, sameSeed, data.Path());
    replay.Control().SetListOrder(ListOrder::Shuffled);
    StandinCloudSaveKit kit(replay, backend, files);
    EXPECT_EQ(Sequences(Value(kit.List())), shuffled) << "the shuffle follows the injected random service";
}

TEST_F(CloudSaveKitTest, EveryOperationNeedsABoundUser) {
    StandinBackendKit unbound(context);
    StandinCloudSaveKit kit(context, unbound, files);
    const CloudRecord stored = SaveAt(At(5, 10), "x");
    // MakeRecord has no task to carry an error, so it throws inside the call; the three calls
    // below report the missing user through their tasks.
    EXPECT_THROW(kit.MakeRecord(Fields(At(5, 10))), KitError);
    auto save = kit.Save(HandMade());
    auto list = kit.List();
    auto remove = kit.Delete(stored);
    engine.Tick();
    EXPECT_NE(ErrorText(save).find("no bound backend user"), std::string::npos);
    EXPECT_NE(ErrorText(list).find("no bound backend user"), std::string::npos);
    EXPECT_NE(ErrorText(remove).find("no bound backend user"), std::string::npos);
    // Lists through the fixture's own kit, which has a user. One record means that the refused
    // save added nothing and the refused delete removed nothing.
    EXPECT_EQ(ListNow().size(), 1u) << "nothing stored or deleted";
}

TEST_F(CloudSaveKitTest, RecordsWithoutAGameFile) {
    // The times run backwards from day 6 to day 4, so the listing below also shows that records
    // are not sorted by time.
    const CloudRecord injected = cloud->InjectRecord(Fields(At(6, 10), false));
    const CloudRecord saved = Value(cloud->Save(cloud->MakeRecord(Fields(At(5, 10), false))));
    // Giving a text attaches a game file even though the fields were made without one.
    const CloudRecord withFile = cloud->InjectRecord(Fields(At(4, 10), false), "{\"a\":1}");
    const auto listed = ListNow();
    ASSERT_EQ(listed.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_FALSE(listed[i].HasGameFile());
        EXPECT_EQ(listed[i].DownloadUrl(), "");
    }
    EXPECT_TRUE(listed[0].SameRecord(injected));
    EXPECT_TRUE(listed[1].SameRecord(saved));
    EXPECT_TRUE(listed[2].HasGameFile());

    // A record without a file lists an empty address, so the address is built from owner and
    // sequence to reach the route, which must answer 404.
    auto request = http.Get(StandinCloudSaveKit::DownloadUrlFor(injected.Owner(), injected.Sequence()));
    engine.RunUntil([&] { return request->IsDone(); }, 10);
    EXPECT_EQ(request->Status(), 404);
    EXPECT_FALSE(request->Succeeded());
}

TEST_F(CloudSaveKitTest, SaveFailsLaterWhenTheGameFileCannotBeRead) {
    // Takes the game file away before the save. Making the record still works, and the failure
    // comes through the task, leaving nothing stored.
    std::filesystem::remove(savePath);
    auto save = cloud->Save(cloud->MakeRecord(Fields(At(5, 10))));
    EXPECT_FALSE(save.IsDone());
    Finish(save);
    EXPECT_NE(ErrorText(save).find("does not exist"), std::string::npos);
    EXPECT_TRUE(ListNow().empty());
}

TEST_F(CloudSaveKitTest, DeleteRemovesOnlyTheCallersOwnStoredRecord) {
    const CloudRecord first = SaveAt(At(5, 10), "a");
    const CloudRecord second = SaveAt(At(5, 11), "b");
    auto remove = cloud->Delete(first);
    Finish(remove);
    EXPECT_TRUE(remove.Succeeded());
    EXPECT_EQ(Sequences(ListNow()), std::vector<std::int64_t>{second.Sequence()});

    // Sets up three ways to miss: a record already deleted, one never saved, and one that exists
    // but belongs to the user bound before. All give the same text, so a caller cannot tell a
    // foreign record from an absent one.
    auto again = cloud->Delete(first);
    auto unstored = cloud->Delete(cloud->MakeRecord(Fields(At(5, 10))));
    backend.BindUser(StandinBackendKit::MakeUser("union-2", "玩家二"));
    auto foreign = cloud->Delete(second);
    engine.Tick();
    for (const auto* task : {&again, &unstored, &foreign})
        EXPECT_EQ(ErrorText(*task), "no such cloud record");
    EXPECT_TRUE(ListNow().empty()) << "another user sees none of these records";
}

// The UTC column decides the time, and local time is worked out again from the zone of the reading
// clock. The test reads the stored row directly, then lists it through a clock with offset 0.
TEST_F(CloudSaveKitTest, TimesAreStoredInUtcAndShownAsLocalTime) {
    const CloudRecord stored = SaveAt(At(5, 10), "x"); // 10:00 at UTC+8 is 02:00 UTC
    const std::int64_t utc = engine::EpochMillisecondsFromDateTime(At(5, 2));
    EXPECT_EQ(stored.ModifiedAtUtc(), utc);

    // A second connection, opened read-only so that the check cannot change the store while the
    // kit has it open.
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2((context.Folder() / "cloud.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT modified_utc_ms, modified_local FROM records", -1, &row, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(row, 0), utc);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)), "2026-03-05 10:00:00");
    sqlite3_finalize(row);
    sqlite3_close(db);

    // The same records seen on a device in another zone show that zone's local time.
    engine::ManualClock utcClock(At(5, 12), 0);
    StandinContext elsewhere(engine.GetDispatcher(), utcClock, random, data.Path());
    StandinCloudSaveKit kit(elsewhere, backend, files);
    auto list = kit.List();
    Finish(list);
    ASSERT_EQ(list.Result().size(), 1u);
    // 02:00 and not the stored text of 10:00, which shows that the listing converts the UTC value
    // and does not read the local column back.
    EXPECT_EQ(list.Result()[0].ModifiedAt(), At(5, 2));
    EXPECT_EQ(list.Result()[0].ModifiedAtUtc(), utc);
}

TEST_F(CloudSaveKitTest, RecordsSurviveReopeningTheStore) {
    const CloudRecord first = SaveAt(At(5, 10), "first");
    const CloudRecord second = SaveAt(At(5, 11), "second");
    // Deletes the record with the highest sequence. A store that took the highest remaining number
    // plus one would hand out this sequence again after reopening, which the last check rules out.
    Value(cloud->Delete(second));
    cloud.reset();

    cloud = MakeCloud();
    // The route registered earlier came from the kit just destroyed, so downloads need the one
    // from the new kit.
    routes.Add("cloud", cloud->DownloadRoute());
    const auto listed = ListNow();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].SameRecord(first));
    auto request = http.Get(listed[0].DownloadUrl());
    engine.RunUntil([&] { return request->IsDone(); }, 10);
    EXPECT_EQ(request->Body(), "first");
    EXPECT_GT(SaveAt(At(5, 12), "third").Sequence(), second.Sequence())
        << "a deleted sequence is never reused";
}

TEST_F(CloudSaveKitTest, AStoreThatIsNotADatabaseIsReportedAndKept) {
    // The kit is closed first so that it does not hold the database while the file is swapped for
    // plain text.
    cloud.reset();
    const auto file = context.Folder() / "cloud.sqlite3";
    std::filesystem::remove(file);
    files.WriteTextAtomic(file, "these are not records");
    // The damage is found while the kit is being made, so no later call has to discover it, and
    // the file must keep its text.
    EXPECT_THROW(MakeCloud(), KitError);
    EXPECT_EQ(*files.ReadText(file).text, "these are not records");
}

TEST_F(CloudSaveKitTest, AStoreFailureFailsTheCallAndIsLoggedAsAnError) {
    SaveAt(At(5, 10), "x");
    std::vector<std::pair<KitLogLevel, std::string>> lines;
    backend.SetLogHook([&](KitLogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    // Another program damages the stored row.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((context.Folder() / "cloud.sqlite3").c_str(), &db), SQLITE_OK);
    // SQLite keeps text that is no number as text even in an integer column of an ordinary table,
    // so the update succeeds and the fault shows when the row is read.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET progress = 'lots'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    auto list = cloud->List();
    Finish(list);
    EXPECT_NE(ErrorText(list).find("broken column"), std::string::npos);
    ASSERT_EQ(lines.size(), 1u);
    // A broken store is logged as an error, whereas the failures that tests inject are logged as
    // warnings.
    EXPECT_EQ(lines[0].first, KitLogLevel::Error);
}

// Leaves two kinds of open answer behind, a listing that was due on the next frame and a save that
// would never finish. Destroying the kit must end both as cancelled, so that no caller waits
// forever.
TEST_F(CloudSaveKitTest, AnswersPendingWhenTheKitGoesEndCancelled) {
    auto list = cloud->List();
    context.Control().NeverComplete(ops::kCloudSave);
    auto save = cloud->Save(cloud->MakeRecord(Fields(At(5, 10))));
    cloud.reset();
    engine.RunFrames(2);
    EXPECT_TRUE(list.Cancelled());
    EXPECT_TRUE(save.Cancelled());
}

// The fixture's own BindUser comes first, and SaveAt shows up as MakeRecord followed by Save. The
// save names its file without the folder, which keeps the text independent of the temporary path.
TEST_F(CloudSaveKitTest, CallsRecordTheOperationsInOrderWithTheirArguments) {
    const CloudRecord stored = SaveAt(At(5, 10), "x");
    Value(cloud->List());
    Value(cloud->Delete(stored));
    const auto& calls = context.Control().Calls();
    std::vector<std::string> texts;
    for (const auto& call : calls)
        texts.push_back(call.ToText());
    const std::vector<std::string> expected = {
        "Backend.BindUser objectId=" + stored.Owner(),
        "CloudSave.MakeRecord modified=2026-03-05 10:00:00",
        "CloudSave.Save modified=2026-03-05 10:00:00 file=save.json",
        "CloudSave.List",
        "CloudSave.Delete record=" + engine::FormatInt(stored.Sequence()),
    };
    EXPECT_EQ(texts, expected);
}

} // namespace
} // namespace sdk::test
