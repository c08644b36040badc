// The paths that could lose a profile: a listing that misses the records, a push that meets records it has
// not seen, a cloud call that never answers, transactions whose change steps end out of call order.
#include "platform/saves/GameSaves.h"

#include "platform/saves/SavesTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace saves_test {
namespace {

using engine::LogLevel;

// The empty listing makes the pull take the user for a new player, and that player's push is what
// finds the stored record. The found profile then replaces the one in memory, so gold ends at 321
// and not at the new player's 8000.
TEST(GameSavesLoss, AnEmptyListingThenTheNewPlayersPushLoadsTheRecordsItFindsInstead) {
    SavesWorld w;
    w.cloud->Put(600, "P:321");
    // Hides the record from one listing only; the next listing shows it again.
    w.cloud->emptyListings = 1;
    auto log = engine::LogCapture::Start();
    w.saves->PullSave();
    w.Settle();
    EXPECT_EQ(w.loaded, 1);
    EXPECT_EQ(w.profile->gold, 321) << "the good profile replaced the new player";
    EXPECT_EQ(w.cloud->Files(), std::vector<std::string>{"P:321"}) << "the new player was never pushed";
    EXPECT_EQ(w.SaveFile().value_or(""), "P:321");
    EXPECT_EQ(log->Count(LogLevel::Warning, "the pull did not see"), 1);

    // The next change pushes the loaded profile and cleans up as usual.
    std::vector<bool> results;
    // Now the profile comes from the record, so the push may replace it: 321 + 1 gives P:322 and
    // P:321 is deleted.
    w.saves->BackupAndPush([&] { w.profile->gold += 1; }, [&](bool ok) { results.push_back(ok); });
    w.Settle();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(w.cloud->Files(), std::vector<std::string>{"P:322"});
}

// A change belongs to the profile it was made on. When that profile is swapped for the found one,
// the transaction must report false and leave no trace.
TEST(GameSavesLoss, AChangeMadeOnTheReplacedNewPlayerIsNotPushedOverTheFoundProfile) {
    SavesWorld w;
    w.cloud->Put(600, "P:321");
    w.cloud->emptyListings = 1;
    w.saves->PullSave();
    // Stops as soon as the new player is loaded, before Settle gives its push time to meet the
    // stored record.
    w.engine.RunUntil([&] { return w.saves->IsSaveLoaded(); }, 10);
    std::vector<bool> results;
    w.saves->BackupAndPush([&] { w.profile->gold -= 500; }, [&](bool ok) { results.push_back(ok); });
    w.Settle();
    EXPECT_EQ(results, std::vector<bool>{false});
    // Gold of 7500 (8000 - 500) would mean the new player survived, and -179 (321 - 500) that the
    // change was carried over.
    EXPECT_EQ(w.profile->gold, 321);
    EXPECT_EQ(w.cloud->Files(), std::vector<std::string>{"P:321"});
}

// The clean-up after an upload may delete only records known from before that push. Another
// device's newer progress could be in a record met for the first time.
TEST(GameSavesLoss, APushNeverDeletesARecordItHasNotSeenBefore) {
    SavesWorld w;
    w.PullExisting(100);
    w.cloud->Put(900, "P:999"); // appears after the pull's listing
    std::vector<bool> results;
    w.saves->BackupAndPush([&] { w.profile->gold += 1; }, [&](bool ok) { results.push_back(ok); });
    w.Settle();
    EXPECT_EQ(results, std::vector<bool>{true});
    // P:100 was loaded by the pull, so it goes; P:999 stays beside the new P:101.
    EXPECT_EQ(w.cloud->Files(), (std::vector<std::string>{"P:999", "P:101"}));
    // Seen now: the next push, newer, replaces it.
    w.saves->BackupAndPush([&] { w.profile->gold += 1; }, [&](bool ok) { results.push_back(ok); });
    w.Settle();
    EXPECT_EQ(w.cloud->Files(), std::vector<std::string>{"P:102"});
}

// Being listed is not enough for deletion. The pull meets both records, falls back to the older
// one, and the push replaces only that one: P:6 becomes P:7.
TEST(GameSavesLoss, ARecordThatDidNotLoadIsNeverDeleted) {
    SavesWorld w;
    w.cloud->Put(600, "P:6");
    w.cloud->Put(700, "broken");
    w.saves->PullSave();
    w.Settle();
    EXPECT_EQ(w.profile->gold, 6);
    std::vector<bool> results;
    w.saves->BackupAndPush([&] { w.profile->gold += 1; }, [&](bool ok) { results.push_back(ok); });
    w.Settle();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(w.cloud->Files(), (std::vector<std::string>{"broken", "P:7"}));
}

TEST(GameSavesLoss, AListingThatNeverAnswersFailsThePullOnceAfterTheTimeOut) {
    SavesWorld w;
    w.cloud->Put(600, "P:5");
    w.cloud->hangLists = true;
    auto log = engine::LogCapture::Start();
    w.saves->PullSave();
    // At 60 frames a second this is 14 s, just short of the limit; the 120 frames further down
    // bring it to 16 s.
    w.engine.RunFrames(60 * 14);
    EXPECT_TRUE(w.requestFailed.empty()) << "still waiting before 15 s";
    w.engine.RunFrames(60 * 2);
    EXPECT_EQ(w.requestFailed, std::vector<bool>{true});
    EXPECT_TRUE(w.saves->IsPullFailed());
    EXPECT_EQ(log->Count(LogLevel::Error, "did not answer within 15 s"), 1);
    w.cloud->heldLists.front().SetValue({}); // a late answer changes nothing
    w.Settle();
    // If the late empty answer were still taken, a new player would start and loaded would become
    // 1.
    EXPECT_EQ(w.requestFailed, std::vector<bool>{true});
    EXPECT_EQ(w.loaded, 0);
    EXPECT_EQ(log->Count(LogLevel::Error, "unhandled"), 0);
}

// The change has already raised gold to 105 when the upload hangs, so the time-out has to undo it
// in memory and leave P:100 in the save file.
TEST(GameSavesLoss, AnUploadThatNeverAnswersFailsTheTransactionOnceAndRestores) {
    SavesWorld w;
    w.PullExisting(100);
    w.cloud->hangSaves = true;
    auto log = engine::LogCapture::Start();
    std::vector<bool> results;
    w.saves->BackupAndPush([&] { w.profile->gold += 5; }, [&](bool ok) { results.push_back(ok); });
    w.engine.RunFrames(60 * 16);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(w.profile->gold, 100);
    EXPECT_EQ(w.SaveFile().value_or(""), "P:100");
    EXPECT_EQ(log->Count(LogLevel::Warning, "the cloud upload did not answer within 15 s"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "unhandled"), 0);
}

TEST(GameSavesLoss, AsyncChangeStepsThatEndOutOfOrderStillPushInCallOrder) {
    SavesWorld w;
    w.PullExisting(100);
    // Held by the test, so that the first change step stays open until SetValue, while the second
    // transaction's step has nothing to wait for.
    engine::Promise<void> firstStep;
    std::vector<std::string> order;
    w.saves->BackupAndPush(
        GameSaves::ProceedStep([&]() -> engine::Task<void> {
            w.profile->gold += 1;
            return firstStep.GetTask();
        }),
        [&] { order.push_back("first"); }, [&] { order.push_back("first failed"); });
    w.saves->BackupAndPush([&] { w.profile->gold += 10; },
                           [&](bool ok) { order.push_back(ok ? "second" : "second failed"); });
    w.Settle();
    EXPECT_TRUE(order.empty()) << "the second push waits for the first change step";
    EXPECT_EQ(w.cloud->Files(), std::vector<std::string>{"P:100"});
    firstStep.SetValue();
    w.Settle(60);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // One file with both changes, 100 + 1 + 10: the second push replaced the first one's record.
    EXPECT_EQ(w.cloud->Files(), std::vector<std::string>{"P:111"});
}

// The load counts even though the upload behind it fails, and the failure must be handled where it
// happens: a single line of Error level fails the test.
TEST(GameSavesLoss, TheNewPlayersPushThatFailsIsAWarningNotAnUnhandledError) {
    SavesWorld w;
    w.cloud->failSaves = 1;
    auto log = engine::LogCapture::Start();
    w.saves->PullSave();
    w.Settle();
    EXPECT_EQ(w.loaded, 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "the new player's push failed"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

} // namespace
} // namespace saves_test
