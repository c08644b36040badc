#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <array>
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
    char actor;         // the handler that acts, during the first raise only
    std::string action; // "add", "removeSelf", "removeLater", "removeEarlier", "removeSelfAndLater", "nested"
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
            } else if (c.action == "removeSelfAndLater") {
                subs[me - 'A']->Reset();
                subs[2]->Reset();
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
                      RaiseCase{"handler removes itself and a later one", 'B', "removeSelfAndLater", "AB",
                                "A"},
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

// Handlers are kept inside the list when small and on the heap when large: either kind keeps its capture
// through the list growing and being compacted around it, gets the raise's arguments, and is freed when
// reset or when the event goes.
TEST(Event, SmallAndLargeCapturesSurviveGrowthAndCompactionAndAreFreed) {
    struct Big {
        std::array<int, 64> numbers{};
    };
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large capture" : "small capture");
        auto event = std::make_unique<Event<int, const std::string&>>();
        std::vector<std::string> seen;
        std::vector<Subscription> fillers;
        std::vector<std::weak_ptr<int>> watches;
        std::vector<Subscription> kept;
        for (int i = 0; i < 40; ++i) {
            auto captured = std::make_shared<int>(i);
            watches.push_back(captured);
            fillers.push_back(event->Subscribe([](int, const std::string&) {}));
            if (large) {
                Big big;
                big.numbers.fill(i);
                kept.push_back(event->Subscribe([&seen, captured, big](int v, const std::string& text) {
                    seen.push_back(text + std::to_string(v + *captured + big.numbers[63]));
                }));
            } else {
                kept.push_back(event->Subscribe([&seen, captured](int v, const std::string& text) {
                    seen.push_back(text + std::to_string(v + *captured));
                }));
            }
        }
        fillers.clear(); // every other slot removed: the list is compacted, the kept ones move
        kept[0].Reset();
        EXPECT_TRUE(watches[0].expired());
        EXPECT_FALSE(watches[1].expired());
        event->Raise(1000, "n");
        ASSERT_EQ(seen.size(), 39u);
        EXPECT_EQ(seen.front(), large ? "n1002" : "n1001");
        EXPECT_EQ(seen.back(), large ? "n1078" : "n1039");
        event.reset();
        for (const auto& watch : watches)
            EXPECT_TRUE(watch.expired());
        for (Subscription& token : kept)
            EXPECT_FALSE(token.Active());
    }
}

// A token of a destroyed event must not reach a later event that took over its place in the life table:
// both number their handlers from 1.
TEST(Event, ATokenOfADestroyedEventLeavesALaterEventAlone) {
    std::string calls;
    Subscription stale;
    {
        Event<> first;
        stale = first.Subscribe([&] { calls += 'f'; });
    }
    Event<> later;
    Subscription mine = later.Subscribe([&] { calls += 'l'; });
    EXPECT_FALSE(stale.Active());
    stale.Reset();
    later.Raise();
    EXPECT_EQ(calls, "l");
    EXPECT_TRUE(mine.Active());
}

// Resetting tokens during a raise: a stale token whose event's core place the raising event took over must
// leave the raising event's handler with the same number alone; a token of an inner event raised and
// destroyed inside the outer raise must not be checked against the inner core once its raise is over.
TEST(Event, TokensResetDuringARaiseReachOnlyTheirOwnLiveEvent) {
    std::string calls;
    Subscription stale;
    {
        Event<> first;
        stale = first.Subscribe([&] { calls += 'f'; });
    }
    Event<> later;
    Subscription mine = later.Subscribe([&] {
        calls += 'l';
        stale.Reset();
    });
    later.Subscribe([&] { calls += 'm'; }).Release();
    later.Raise();
    later.Raise();
    EXPECT_EQ(calls, "lmlm");
    EXPECT_TRUE(mine.Active());

    auto inner = std::make_unique<Event<>>();
    Subscription innerToken = inner->Subscribe([&] { calls += 'i'; });
    Event<> outer;
    Subscription outerToken = outer.Subscribe([&] {
        inner->Raise();
        inner.reset();
        innerToken.Reset(); // its event is gone: removes nothing, reads nothing of it
        outerToken.Reset();
    });
    outer.Raise();
    outer.Raise();
    EXPECT_EQ(calls, "lmlmi");
    EXPECT_FALSE(outerToken.Active());
}

// An event holds nothing until its first subscription: every call on it before then does nothing, and one
// emptied again keeps working.
TEST(Event, AnEventNobodySubscribedToDoesNothingUntilItsFirstHandler) {
    Event<int> event;
    event.Raise(1);
    event.RaiseThenClear(2);
    event.Clear();
    EXPECT_EQ(event.Count(), 0);
    Event<int> copy(event);
    std::vector<int> seen;
    Subscription first = event.Subscribe([&](int v) { seen.push_back(v); });
    event.Raise(3);
    copy.Raise(4);
    first.Reset();
    event.Raise(5);
    event.Subscribe([&](int v) { seen.push_back(-v); }).Release();
    event.RaiseThenClear(6);
    event.Raise(7);
    EXPECT_EQ(seen, (std::vector<int>{3, -6}));
    EXPECT_EQ(event.Count(), 0);
}

} // namespace
} // namespace engine
