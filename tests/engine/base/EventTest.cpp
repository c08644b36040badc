#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Three handlers A, B, C subscribed in order; an action runs inside one of them during the first raise.
struct RaiseCase {
    const char* name;
    char actor;              // the handler that acts, during the first raise only
    std::string action;      // "add", "removeSelf", "removeLater", "removeEarlier", "nested"
    std::string firstRaise;  // calls made in the first raise
    std::string secondRaise; // calls made in the next raise
};

class EventRaiseTable : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(EventRaiseTable, CallsInThisRaiseAndTheNext) {
    const RaiseCase& c = GetParam();
    Event<> event;
    std::string calls;
    std::optional<Subscription> subs[3];
    Subscription added;
    bool first = true;
    bool nestedDone = false;
    auto handler = [&](char me) {
        return [&, me] {
            calls += me;
            if (!first || me != c.actor)
                return;
            if (c.action == "add") {
                added = event.Subscribe([&] { calls += 'D'; });
            } else if (c.action == "removeSelf") {
                subs[me - 'A']->Reset();
            } else if (c.action == "removeLater") {
                subs[2]->Reset();
            } else if (c.action == "removeEarlier") {
                subs[0]->Reset();
            } else if (c.action == "nested" && !nestedDone) {
                nestedDone = true;
                calls += '(';
                event.Raise();
                calls += ')';
            }
        };
    };
    for (int i = 0; i < 3; ++i)
        subs[i] = event.Subscribe(handler(static_cast<char>('A' + i)));

    event.Raise();
    first = false;
    EXPECT_EQ(calls, c.firstRaise) << c.name;
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, c.secondRaise) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Event, EventRaiseTable,
    ::testing::Values(RaiseCase{"plain", 'A', "none", "ABC", "ABC"},
                      RaiseCase{"add during raise", 'A', "add", "ABC", "ABCD"},
                      RaiseCase{"handler removes itself", 'B', "removeSelf", "ABC", "AC"},
                      RaiseCase{"remove a later handler", 'A', "removeLater", "AB", "AB"},
                      RaiseCase{"remove an earlier handler", 'C', "removeEarlier", "ABC", "BC"},
                      RaiseCase{"nested raise", 'B', "nested", "AB(ABC)C", "ABC"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(Event, ThrowingHandlerEndsTheRaiseAndReachesTheRaiser) {
    Event<int> event;
    std::vector<int> seen;
    auto a = event.Subscribe([&](int v) { seen.push_back(v); });
    auto b = event.Subscribe([&](int v) {
        if (v == 1)
            throw std::runtime_error("bad");
        seen.push_back(v * 10);
    });
    auto c = event.Subscribe([&](int v) { seen.push_back(v * 100); });
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // The event is usable afterwards: adds made during the failed raise are merged, nothing is stuck.
    seen.clear();
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 200}));
}

TEST(Event, SubscriptionTokensResetMoveReleaseAndOutliveTheEvent) {
    std::string calls;
    Subscription outlives;
    {
        Event<> event;
        {
            auto scoped = event.Subscribe([&] { calls += 's'; });
            Subscription moved = std::move(scoped);
            EXPECT_FALSE(scoped.Active());
            EXPECT_TRUE(moved.Active());
            event.Raise();
        }                                                 // destroyed: removed
        event.Subscribe([&] { calls += 'r'; }).Release(); // kept for the event's life
        auto twice = [&] { calls += 't'; };
        auto t1 = event.Subscribe(twice);
        auto t2 = event.Subscribe(twice);
        outlives = event.Subscribe([&] { calls += 'o'; });
        event.Raise();
        t1.Reset();
        t1.Reset(); // harmless
        event.Raise();
        EXPECT_EQ(event.Count(), 3);
    }
    outlives.Reset(); // the event is gone: a no-op
    EXPECT_EQ(calls, "srttorto");
}

TEST(Event, OwnerBoundHandlerIsInertOnceTheOwnerIsGoneOrItsPoolLifeEnds) {
    Event<> event;
    std::string calls;
    auto destroyedOwner = std::make_unique<LifetimeSource>();
    LifetimeSource pooledOwner;
    event.Subscribe(destroyedOwner->Token(), [&] { calls += 'd'; }).Release();
    event.Subscribe(pooledOwner.Token(), [&] { calls += 'p'; }).Release();
    event.Subscribe([&] { calls += 'x'; }).Release();
    event.Raise();
    destroyedOwner.reset();
    pooledOwner.Bump(); // released to its pool
    event.Raise();
    EXPECT_EQ(calls, "dpxx");
    EXPECT_EQ(event.Count(), 1);
}

TEST(Event, OwnerEndingDuringTheRaiseSkipsItsHandler) {
    Event<> event;
    std::string calls;
    LifetimeSource owner;
    event
        .Subscribe([&] {
            calls += 'a';
            owner.End();
        })
        .Release();
    event.Subscribe(owner.Token(), [&] { calls += 'b'; }).Release();
    event.Raise();
    EXPECT_EQ(calls, "a");
}

TEST(Event, CopiesOfEventsAndTokensStartEmpty) {
    Event<> original;
    int calls = 0;
    auto sub = original.Subscribe([&] { ++calls; });
    Event<> copy(original);
    Subscription copiedToken(sub);
    EXPECT_FALSE(copiedToken.Active());
    copy.Raise();
    EXPECT_EQ(calls, 0);
    copiedToken.Reset(); // removes nothing
    original.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, RaiseThenClearRemovesTheHandlersItRanAndKeepsThoseAddedMeanwhile) {
    Event<> onComplete;
    std::string calls;
    onComplete
        .Subscribe([&] {
            calls += 'a';
            onComplete.Subscribe([&] { calls += 'n'; }).Release();
        })
        .Release();
    onComplete.Subscribe([&] { calls += 'b'; }).Release();
    onComplete.RaiseThenClear();
    EXPECT_EQ(calls, "ab");
    EXPECT_EQ(onComplete.Count(), 1);
    onComplete.RaiseThenClear();
    EXPECT_EQ(calls, "abn");
    EXPECT_EQ(onComplete.Count(), 0);

    onComplete.Subscribe([] { throw std::runtime_error("failed"); }).Release();
    EXPECT_THROW(onComplete.RaiseThenClear(), std::runtime_error);
    EXPECT_EQ(onComplete.Count(), 0);
}

TEST(Event, ThousandHandlersRunInAddOrder) {
    Event<> event;
    std::vector<int> order;
    for (int i = 0; i < 1000; ++i)
        event.Subscribe([&order, i] { order.push_back(i); }).Release();
    event.Raise();
    ASSERT_EQ(order.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(order[i], i);
}

TEST(Event, HandlerMayDestroyTheEventItRuns) {
    auto event = std::make_unique<Event<>>();
    std::string calls;
    event
        ->Subscribe([&] {
            calls += 'a';
            event.reset();
        })
        .Release();
    event->Subscribe([&] { calls += 'b'; }).Release();
    event->Raise();
    EXPECT_EQ(calls, "ab");
}

// Tokens keep only the event's core: what the handlers captured goes with the event, also when the event is
// destroyed inside its own raise and a token outlives it.
TEST(Event, HandlersAreFreedWithTheEventWhileTheirTokensLiveOn) {
    for (bool insideRaise : {false, true}) {
        SCOPED_TRACE(insideRaise ? "destroyed inside its raise" : "destroyed outside a raise");
        auto captured = std::make_shared<int>(0);
        std::weak_ptr<int> watch = captured;
        auto event = std::make_unique<Event<>>();
        std::string calls;
        Subscription first = event->Subscribe([&, captured] {
            calls += 'a';
            if (insideRaise)
                event.reset();
        });
        Subscription second = event->Subscribe([&, captured] { calls += 'b'; });
        captured.reset();
        if (insideRaise)
            event->Raise();
        else
            event.reset();
        EXPECT_EQ(calls, insideRaise ? "ab" : "");
        EXPECT_TRUE(watch.expired());
        EXPECT_FALSE(first.Active());
        first.Reset(); // removes nothing
    }
}

} // namespace
} // namespace engine
