/*
 * Drives the faults that StandinControl can inject into the cloud operations: failures, hangs,
 * delays, an empty listing and a clock set back. The table tests run the same steps over save,
 * list, delete and download, with Start hiding whether an operation gives a task or an HTTP
 * request. Faults are set before the call starts, and the engine is then ticked until the call
 * reports its end. Faults on one operation are cleared or used up before the loop moves on.
 */
#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "sdk/StandinFixture.h"

#include <gtest/gtest.h>

namespace sdk::test {
namespace {

using CloudFaultsTest = StandinFixture;

// Starts one call of the operation; the task (or request) it gives reports whether it is done and its error.
struct Started {
    // Both functions hold their own copy of the task or request pointer, so a Started stays usable
    // after Start has returned.
    std::function<bool()> done;
    std::function<std::string()> error; // "" on success
};

class CloudFaultTable : public StandinFixture {
protected:
    // Prepares whatever the operation needs on each call. Delete and download inject a new record
    // every time, so a repeated run cannot fail because the previous one used up its record, and
    // no save call is needed to set them up.
    Started Start(std::string_view op) {
        if (op == ops::kCloudSave) {
            WriteSave("{}");
            return Watch(cloud->Save(cloud->MakeRecord(Fields(At(5, 10)))));
        }
        if (op == ops::kCloudList)
            return Watch(cloud->List());
        if (op == ops::kCloudDelete)
            return Watch(cloud->Delete(cloud->InjectRecord(Fields(At(5, 10), false))));
        const CloudRecord stored = cloud->InjectRecord(Fields(At(5, 10), false), "{}");
        auto request = http.Get(stored.DownloadUrl());
        return {[request] { return request->IsDone(); }, [request] { return request->Error(); }};
    }
    template <class T> static Started Watch(engine::Task<T> task) {
        return {[task] { return task.IsDone(); }, [task] { return ErrorText(task); }};
    }
    // Gives "" for success, the error text for a failure and "hangs" when 10 ticks were not
    // enough, so a single string comparison tells the three apart.
    std::string Run(std::string_view op) {
        Started started = Start(op);
        for (int i = 0; i < 10 && !started.done(); ++i)
            engine.Tick();
        return started.done() ? started.error() : "hangs";
    }
};

constexpr std::string_view kAsyncOps[] = {ops::kCloudSave, ops::kCloudList, ops::kCloudDelete,
                                          ops::kCloudDownload};

TEST_F(CloudFaultTable, FailNthFailsExactlyThatCallWithItsText) {
    for (auto op : kAsyncOps) {
        SCOPED_TRACE(std::string(op));
        // The count starts at 1 with the next call: the first run passes, the second fails and the
        // third passes again.
        context.Control().FailNth(op, 2, "network down");
        EXPECT_EQ(Run(op), "");
        EXPECT_EQ(Run(op), "network down");
        EXPECT_EQ(Run(op), "");
    }
}

TEST_F(CloudFaultTable, FailEveryFailsUntilCleared) {
    for (auto op : kAsyncOps) {
        SCOPED_TRACE(std::string(op));
        context.Control().FailEvery(op, "server busy");
        EXPECT_EQ(Run(op), "server busy");
        EXPECT_EQ(Run(op), "server busy");
        context.Control().ClearFaults(op);
        EXPECT_EQ(Run(op), "");
    }
}

TEST_F(CloudFaultTable, NeverCompleteHangsTheCall) {
    for (auto op : kAsyncOps) {
        SCOPED_TRACE(std::string(op));
        context.Control().NeverComplete(op);
        Started started = Start(op);
        engine.RunFrames(120);
        EXPECT_FALSE(started.done());
        // Clearing is checked with a new call; nothing is asserted about the one that was already
        // hanging.
        context.Control().ClearFaults(op);
        EXPECT_EQ(Run(op), "");
    }
}

TEST_F(CloudFaultTable, DelayedAnswersArriveAfterTheirFrames) {
    for (auto op : kAsyncOps) {
        SCOPED_TRACE(std::string(op));
        context.Control().SetLatency(op, 5);
        Started started = Start(op);
        const int base =
            op == ops::kCloudDownload ? 1 : 0; // the HTTP client delivers one frame after the route
        // With a latency of 5, a task is still open after 4 frames and done after the 5th. A
        // download is open after 5 and done after the 6th, because of the extra delivery frame.
        engine.RunFrames(4 + base);
        EXPECT_FALSE(started.done());
        engine.RunFrames(1);
        EXPECT_TRUE(started.done());
        EXPECT_EQ(started.error(), "");
    }
}

TEST_F(CloudFaultTable, FailuresGoToTheLogHookAsWarnings) {
    std::vector<std::pair<KitLogLevel, std::string>> lines;
    backend.SetLogHook([&](KitLogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    // Failing the first call makes the very next listing fail, and it must leave exactly one log
    // line: the operation name, " failed: " and the injected text.
    context.Control().FailNth(ops::kCloudList, 1, "network down");
    Run(ops::kCloudList);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, KitLogLevel::Warning);
    EXPECT_EQ(lines[0].second, "CloudSave.List failed: network down");
}

TEST_F(CloudFaultsTest, OneEmptyListingThenTheRecordsAgain) {
    SaveAt(At(5, 10), "x");
    // Hides the records from one listing without deleting them, so the second listing finds the
    // saved one again.
    context.Control().EmptyNextListing();
    EXPECT_TRUE(ListNow().empty());
    EXPECT_EQ(ListNow().size(), 1u);
}

TEST_F(CloudFaultsTest, ClockSetBackStampsEarlierTimes) {
    const CloudRecord before = SaveAt(At(5, 10), "old");
    // The argument is in seconds: 7200 turns the 10:30 of the next save into 08:30, which is
    // earlier than the 10:00 of the record before it.
    context.Control().SetClockBack(2 * 3600);
    const CloudRecord after = SaveAt(At(5, 10, 30), "new");
    EXPECT_EQ(after.ModifiedAt(), At(5, 8, 30));
    EXPECT_LT(after.ModifiedAtUtc(), before.ModifiedAtUtc());
    const auto listed = ListNow();
    ASSERT_EQ(listed.size(), 2u);
    // Listing keeps insertion order by default, so the later save is still at index 1 although its
    // time is the smaller one.
    EXPECT_TRUE(listed[1].SameRecord(after)) << "the newer record by identity carries the earlier time";
    EXPECT_EQ(listed[1].ModifiedAt(), At(5, 8, 30));
}

// Bad arguments throw at once instead of setting a fault that never fires. Counts start at 1, the
// failure text may not be empty because "" reads as success here, the operation must be a known
// one, and MakeRecord takes no latency since it answers inside the call.
TEST_F(CloudFaultsTest, FaultArgumentsAreChecked) {
    StandinControl& control = context.Control();
    EXPECT_THROW(control.FailNth(ops::kCloudSave, 0, "x"), std::invalid_argument);
    EXPECT_THROW(control.FailNth(ops::kCloudSave, 1, ""), std::invalid_argument);
    EXPECT_THROW(control.FailEvery("CloudSave.Upload", "x"), std::invalid_argument);
    EXPECT_THROW(control.SetLatency(ops::kCloudMakeRecord, 2), std::invalid_argument) << "immediate";
    EXPECT_THROW(control.SetLatency(ops::kCloudSave, kMaxLatencyFrames + 1), std::invalid_argument);
    EXPECT_THROW(control.SetClockBack(-1), std::invalid_argument);
}

} // namespace
} // namespace sdk::test
