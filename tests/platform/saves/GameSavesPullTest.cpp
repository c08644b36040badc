/*
 * Runs the start-up pull against a scripted cloud and checks which profile ends up in memory, in
 * the cloud and in the save file. Each test arranges records, replies or local files in a fresh
 * SavesWorld, calls PullSave, and lets the frames run before it looks, because the outcome is
 * announced only after the call has returned. The world's journal gives the order of cloud calls
 * and date checks, and its counters show how often a load or a failure was announced. Two outcomes
 * are kept apart throughout: content that cannot load gives way to an older record, the local save
 * or a new player, while a listing or download that fails stops the pull and blocks later pushes.
 */
#include "platform/saves/GameSaves.h"

#include "app/GameSavesSetup.h"
#include "platform/saves/SavesTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace saves_test {
namespace {

using engine::LogLevel;

// One row of the pull table: what the cloud, the download or the local files look like beforehand,
// and what must be left afterwards. A row without gold expects the pull to refuse, which sends it
// through the second half of the test.
struct PullCase {
    const char* name;
    std::function<void(SavesWorld&)> arrange;
    std::optional<int> gold;             // the profile after the pull; none: the pull fails
    const char* logLine;                 // a line the pull writes
    std::vector<std::string> cloudAfter; // game files left in the cloud once everything settled
    std::string saveFile;                // save.json once everything settled
};

// Both are the loadable text P:5 padded with blanks, so that size alone decides: 2 MiB must still
// load as 5 gold, 4 MiB must be refused. They have to stay above the table, which copies them
// while it is being initialised; globals of one source file are constructed in order.
const std::string kBigSave = "P:5" + std::string(2 * 1024 * 1024, ' ');
const std::string kHugeSave = "P:5" + std::string(4 * 1024 * 1024, ' ');

const PullCase kPullCases[] = {
    {"no record: a new player, pushed",
     [](SavesWorld&) {},
     8000,
     "当前用户没有 存档！",
     {"P:8000"},
     "P:8000"},
    {"no record has a game file: a new player whose push deletes them",
     [](SavesWorld& w) {
         // A record stored with nullopt has no game file; Files() shows such a record as "(none)".
         // Neither is left at the end, so the new player's push removed both.
         w.cloud->Put(600, std::nullopt);
         w.cloud->Put(700, std::nullopt);
     },
     8000,
     "当前用户没有 存档文件！",
     {"P:8000"},
     "P:8000"},
    {"the newest record has no game file: the newest that has one loads",
     [](SavesWorld& w) {
         // Stored out of time order on purpose. The record at 900 is the newest but has nothing to
         // download, so 700 wins over 600. A plain load pushes nothing, which is why all three
         // records remain.
         w.cloud->Put(600, "P:6");
         w.cloud->Put(900, std::nullopt);
         w.cloud->Put(700, "P:7");
     },
     7,
     "下拉存档成功！",
     {"P:6", "(none)", "P:7"},
     "P:7"},
    // Equal times (a failed deletion left two records of one second): the one stored later, however listed.
    {"equal times: the record stored later",
     [](SavesWorld& w) {
         w.cloud->Put(600, "P:1");
         w.cloud->Put(600, "P:2");
     },
     2,
     "下拉存档成功！",
     {"P:1", "P:2"},
     "P:2"},
    {"equal times listed the other way round: still the record stored later",
     [](SavesWorld& w) {
         w.cloud->Put(600, "P:1");
         w.cloud->Put(600, "P:2");
         // Together with the row before, this rules out taking the first or the last of two equal
         // records as listed: one of the two orders would give 1 gold.
         w.cloud->reverseListing = true;
     },
     2,
     "下拉存档成功！",
     {"P:1", "P:2"},
     "P:2"},
    {"a save above the reply limit but within the save limit loads",
     [](SavesWorld& w) { w.cloud->Put(600, kBigSave); },
     5,
     "下拉存档成功！",
     {kBigSave},
     kBigSave},
    {"failed listing", [](SavesWorld& w) { w.cloud->failLists = 1; }, std::nullopt, "listed", {}, ""},
    {"download answers 500",
     [](SavesWorld& w) {
         w.cloud->Put(600, "P:5");
         // The body is a loadable save with a different number, so using the body of an error
         // reply would show up as 9 gold. The record itself may be fine, and starting a new player
         // here could put its push over a good profile.
         w.downloadReply = engine::HttpReply::Status(500, "P:9");
     },
     std::nullopt,
     "HTTP 500",
     {"P:5"},
     ""},
    {"download fails in transport",
     [](SavesWorld& w) {
         w.cloud->Put(600, "P:5");
         w.downloadReply = engine::HttpReply::Fail("connection reset");
     },
     std::nullopt,
     "connection reset",
     {"P:5"},
     ""},
    // A record whose content cannot load is kept; with nothing else to load, a new player starts.
    {"download above the save limit",
     [](SavesWorld& w) { w.cloud->Put(600, kHugeSave); },
     8000,
     "body too large",
     {kHugeSave, "P:8000"},
     "P:8000"},
    {"a download address that points at a local file is refused",
     [](SavesWorld& w) { w.cloud->Put(600, "P:5", "file:///etc/passwd"); },
     8000,
     "download address",
     {"P:5", "P:8000"},
     "P:8000"},
    {"text that does not load",
     [](SavesWorld& w) { w.cloud->Put(600, "{\"yuanBao\": 1"); },
     8000,
     "存档格式不正确",
     {"{\"yuanBao\": 1", "P:8000"},
     "P:8000"},
    {"a newest record that does not load: the older one loads, the broken one is kept",
     [](SavesWorld& w) {
         // The newer record is tried first and fails to load, then the one at 600 is taken.
         // Nothing is pushed, so both stay.
         w.cloud->Put(600, "P:6");
         w.cloud->Put(700, "garbage");
     },
     6,
     "does not load and is kept",
     {"P:6", "garbage"},
     "P:6"},
    {"no record loads: the user's own local save loads and is pushed",
     [](SavesWorld& w) {
         w.cloud->Put(700, "garbage");
         w.files.WriteTextAtomic(w.saveFile, "P:77");
         // The owner file beside the save names the account it belongs to. The local save is used
         // only because this id is the signed-in user's; compare the row with "someone-else".
         w.files.WriteTextAtomic(GameSaves::OwnerFileFor(w.saveFile), "local-user");
     },
     77,
     "the local save",
     {"garbage", "P:77"},
     "P:77"},
    {"an empty listing with the user's local save: it loads and is pushed",
     [](SavesWorld& w) {
         // With no record in the cloud the user's own save still comes before a new player, so 78
         // gold is loaded and uploaded, not 8000.
         w.files.WriteTextAtomic(w.saveFile, "P:78");
         w.files.WriteTextAtomic(GameSaves::OwnerFileFor(w.saveFile), "local-user");
     },
     78,
     "the local save",
     {"P:78"},
     "P:78"},
    {"another account's local save never loads",
     [](SavesWorld& w) {
         w.files.WriteTextAtomic(w.saveFile, "P:79");
         w.files.WriteTextAtomic(GameSaves::OwnerFileFor(w.saveFile), "someone-else");
     },
     8000,
     "another account",
     {"P:8000"},
     "P:8000"},
    {"a broken local save is named in a warning and set aside",
     [](SavesWorld& w) {
         // "P:x" has no number to read. The owner matches, so it is the content alone that keeps
         // this save from loading.
         w.files.WriteTextAtomic(w.saveFile, "P:x");
         w.files.WriteTextAtomic(GameSaves::OwnerFileFor(w.saveFile), "local-user");
     },
     8000,
     "/data/save.json is broken",
     {"P:8000"},
     "P:8000"},
};

// Rows with gold are checked and left by the continue; the rest of the loop body handles only
// refused pulls.
TEST(GameSavesPull, LoadsTheNewestSaveOrMakesANewPlayerOrRefusesToGoOn) {
    for (const auto& c : kPullCases) {
        SCOPED_TRACE(c.name);
        auto log = engine::LogCapture::Start();
        SavesWorld w;
        c.arrange(w);
        // Taken before the pull, to prove further down that a refused pull and the push after it
        // left the cloud as it was.
        const auto before = w.cloud->Files();
        w.saves->PullSave();
        EXPECT_EQ(w.loaded, 0) << "reported inside PullSave";
        w.Settle();

        // The rows expect lines of different levels, so the four counts are added up and one hit
        // at any level is enough.
        EXPECT_GE(log->Count(LogLevel::Debug, c.logLine) + log->Count(LogLevel::Info, c.logLine) +
                      log->Count(LogLevel::Warning, c.logLine) + log->Count(LogLevel::Error, c.logLine),
                  1)
            << c.logLine;
        if (c.gold) {
            EXPECT_EQ(w.loaded, 1);
            EXPECT_TRUE(w.saves->IsSaveLoaded());
            EXPECT_TRUE(w.requestFailed.empty());
            EXPECT_EQ(w.profile->gold, *c.gold);
            EXPECT_EQ(w.cloud->Files(), c.cloudAfter);
            ASSERT_TRUE(w.SaveFile());
            EXPECT_EQ(*w.SaveFile(), c.saveFile);
            continue;
        }
        // A failed pull: nothing loaded, the failure announced, and nothing is ever pushed over the cloud.
        EXPECT_EQ(w.loaded, 0);
        EXPECT_TRUE(w.saves->IsPullFailed());
        EXPECT_EQ(w.requestFailed, std::vector<bool>{true});
        EXPECT_EQ(w.profile->gold, 0);
        EXPECT_FALSE(w.SaveFile());
        bool changed = false;
        std::vector<bool> results;
        // After a failed pull the transaction is turned down inside the call: the callback gets
        // false before BackupAndPush returns, and the change step does not run. Running it would
        // alter a profile that was not loaded.
        w.saves->BackupAndPush([&] { changed = true; }, [&](bool ok) { results.push_back(ok); });
        EXPECT_EQ(results, std::vector<bool>{false}) << "completes at once";
        EXPECT_FALSE(changed);
        w.Settle();
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_EQ(w.cloud->Files(), before);
        // rfind with position 0 matches only at the start of the line, so this looks for journal
        // lines that begin with "Save", which is how an upload is written down.
        for (const auto& line : w.journal)
            EXPECT_NE(line.rfind("Save", 0), 0u) << line;
        // One tip for the failed pull and the refused push together.
        EXPECT_EQ(w.tips, std::vector<int>{GameSaves::kSaveFailedTip});
        EXPECT_EQ(log->Count(LogLevel::Info, "standin://"), 0) << "a download address was logged";
        EXPECT_EQ(log->Count(LogLevel::Error, "standin://"), 0) << "a download address was logged";
    }
}

TEST(GameSavesPull, ALocalSaveThatIsNotLoadedIsKeptUnderANameOfItsOwn) {
    struct Case {
        const char* name;
        const char* save;
        std::optional<std::string> owner; // none: no owner file
        const char* kept;
    };
    // The kept name is built from the owner file's first line, so a date on the second line
    // changes nothing. Characters that would lead to another folder are dropped: "../../x" becomes
    // "x". Without an owner file the name ends in "unknown", and a save that is the user's own but
    // unreadable ends in "broken".
    const Case cases[] = {
        {"another account's (a new local account after its file was deleted)", "P:79", "old-account",
         "/data/save.json.account-old-account"},
        {"another account's, dated", "P:79", "old-account\n2026-03-01 00:00:00\n",
         "/data/save.json.account-old-account"},
        {"an unknown account's", "P:79", std::nullopt, "/data/save.json.account-unknown"},
        {"an owner id that would name another folder", "P:79", "../../x", "/data/save.json.account-x"},
        {"a broken one", "P:x", "local-user", "/data/save.json.broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = engine::LogCapture::Start();
        SavesWorld w;
        w.files.WriteTextAtomic(w.saveFile, c.save);
        if (c.owner)
            w.files.WriteTextAtomic(GameSaves::OwnerFileFor(w.saveFile), *c.owner);
        w.saves->PullSave();
        w.Settle();
        EXPECT_EQ(w.profile->gold, 8000) << "never loaded into this account";
        EXPECT_EQ(log->Count(LogLevel::Warning, std::string("kept as ") + c.kept), 1);
        // Pushes rotate save.json through its one ".bak": the copy outlives them.
        for (int i = 0; i < 3; ++i) {
            // The gold goes 8001, 8002, 8003. Each write moves the previous save.json to ".bak",
            // so a copy kept there would be gone by the second or third push; at the end ".bak"
            // holds P:8002.
            w.saves->BackupAndPush([&] { w.profile->gold += 1; }, [](bool) {});
            w.Settle();
        }
        EXPECT_EQ(w.files.Files().at(c.kept), c.save);
        EXPECT_EQ(*w.SaveFile(), "P:8003");
        EXPECT_EQ(w.files.Files().at("/data/save.json.bak"), "P:8002");
    }
}

// A local save has no cloud record to take a date from, so the day comes from the second line of
// the owner file. It has to be set before DailyCheck and WeeklyReset run, or they would not notice
// that a day has passed.
TEST(GameSavesPull, ALocalSaveLoadedAsAFallbackRunsTheChecksFromTheDayItWasSaved) {
    struct Case {
        const char* name;
        const char* owner;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"dated the day before: the checks see that day",
         "local-user\n2026-03-04 00:00:00\n",
         {"List", "Load P:78", "SetDate 2026-03-04 00:00:00", "DailyCheck", "WeeklyReset"}},
        {"an older game's file without a date: counts as today's",
         "local-user",
         {"List", "Load P:78", "DailyCheck", "WeeklyReset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavesWorld w;
        w.files.WriteTextAtomic(w.saveFile, "P:78");
        w.files.WriteTextAtomic(GameSaves::OwnerFileFor(w.saveFile), c.owner);
        w.saves->PullSave();
        w.Settle();
        EXPECT_EQ(w.profile->gold, 78);
        // Guards the iterator range below from running past the end. Only the start of the journal
        // is compared, since the fallback is pushed afterwards and adds more lines.
        ASSERT_GE(w.journal.size(), c.journal.size());
        EXPECT_EQ(std::vector<std::string>(w.journal.begin(), w.journal.begin() + c.journal.size()),
                  c.journal);
    }
}

TEST(GameSavesPull, LoadedRecordSetsTheSaveDateThenRunsTheChecks) {
    SavesWorld w;
    // However late in the day the record was stored, the date handed on has no time of day:
    // midnight of 2026-03-04.
    w.cloud->Put(23 * 60 + 59, "P:42");
    w.saves->PullSave();
    w.Settle();
    // The whole journal is compared here, so a Save after the load would fail the test: a record
    // that loads is not uploaded again.
    EXPECT_EQ(w.journal, (std::vector<std::string>{"List", "Load P:42", "SetDate 2026-03-04 00:00:00",
                                                   "DailyCheck", "WeeklyReset"}));
    EXPECT_EQ(w.loaded, 1);
    EXPECT_EQ(w.downloads, std::vector<std::string>{"standin://cloud/u/1"});
}

TEST(GameSavesPull, NeverReportsInsidePullSaveEvenWhenTheKitAnswersAtOnce) {
    SavesWorld w;
    // The kit completes inside the call, so the whole pull can be over before PullSave returns.
    // This is the case in which a direct report would reach the caller too early.
    w.cloud->answerAtOnce = true;
    w.saves->PullSave();
    EXPECT_EQ(w.loaded, 0);
    // The state is already up to date here; only the announcement waits for the next tick.
    EXPECT_TRUE(w.saves->IsSaveLoaded());
    w.engine.Tick();
    EXPECT_EQ(w.loaded, 1);
    w.Settle();
    EXPECT_EQ(w.loaded, 1) << "raised once";
    EXPECT_EQ(w.cloud->Files(), std::vector<std::string>{"P:8000"});
}

TEST(GameSavesPull, NewPlayerPushNamesTheRecordByTheBackendUser) {
    SavesWorld w;
    w.saves->PullSave();
    w.Settle();
    ASSERT_EQ(w.cloud->stored.size(), 1u);
    EXPECT_EQ(w.journal.front(), "List");
    // Exactly one upload, with the backend user's id before the slash. It is the same id that the
    // owner files in this test hold for the user's own save.
    EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "Save local-user/本地玩家"), 1);
    // The push's checks run before the file is written; the save date becomes the new record's day.
    EXPECT_EQ(w.profile->date, engine::DateOnly(w.clock.LocalNow()));
}

// A failure is not final. The second pull announces false to withdraw the earlier true, loads the
// record, and opens pushing again, which the failed pull had blocked: 3 + 1 is stored as P:4.
TEST(GameSavesPull, APullRetriedAfterAFailureTakesTheFailureBackAndLoads) {
    SavesWorld w;
    w.cloud->Put(600, "P:3");
    w.cloud->failLists = 1;
    w.saves->PullSave();
    w.Settle();
    EXPECT_EQ(w.requestFailed, std::vector<bool>{true});
    w.saves->PullSave();
    w.Settle();
    EXPECT_EQ(w.requestFailed, (std::vector<bool>{true, false}));
    EXPECT_EQ(w.loaded, 1);
    EXPECT_EQ(w.profile->gold, 3);
    std::vector<bool> results;
    w.saves->BackupAndPush([&] { w.profile->gold += 1; }, [&](bool ok) { results.push_back(ok); });
    w.Settle();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(w.cloud->Files(), std::vector<std::string>{"P:4"});
}

TEST(GameSavesPull, TheStartUpListenerHearsTheLoadOnceAfterTheCall) {
    SavesWorld w;
    w.cloud->answerAtOnce = true;
    int heard = 0;
    // With a kit that answers at once, the listener would hear the load during this call if the
    // report were not put off, and would miss it if it were attached after a report made inside
    // the pull.
    StartGameSaves(*w.saves, [&] { ++heard; });
    EXPECT_EQ(heard, 0);
    w.Settle();
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace saves_test
