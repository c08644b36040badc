#include "battle/bullet/BulletAction.h"

#include "battle/bullet/HeroBullet.h"
#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

namespace {

// Copies, moves and assignments of an action keep exactly one live callable per action (the captured
// pointer's use count) and each calls its own captures.
TEST(BulletAction, EveryActionHoldsOneLiveCallableOfItsOwn) {
    HeroBullet bullet;
    auto calls = std::make_shared<int>(0);
    auto make = [&calls](int step) {
        return BulletAction(
            [calls, step, pad = std::array<char, 80>{}](HeroBullet&) { *calls += step + pad[0]; });
    };
    {
        BulletAction a = make(1);
        BulletAction b = a;              // copy
        BulletAction c = std::move(a);   // move: a is empty
        EXPECT_FALSE(a);                 // NOLINT(bugprone-use-after-move)
        EXPECT_EQ(calls.use_count(), 3); // b, c
        BulletAction d = make(10);
        d = b;                           // copy assignment drops d's own
        b = std::move(c);                // move assignment drops b's copy
        EXPECT_EQ(calls.use_count(), 3); // b, d
        BulletAction& same = b;
        b = same; // self-assignment keeps it
        b(bullet);
        d(bullet);
        EXPECT_EQ(*calls, 2);
        BulletAction none = static_cast<void (*)(HeroBullet&)>(nullptr);
        EXPECT_FALSE(none);
        d = std::move(none);
        EXPECT_FALSE(d);
        EXPECT_EQ(calls.use_count(), 2); // b
    }
    EXPECT_EQ(calls.use_count(), 1);
}

// An action with the largest capture (a follow-up's three handles and its numbers) is made, copied and moved
// without the heap.
TEST(BulletAction, TheLargestCaptureStaysInside) {
    using engine::testing_support::AllocationCount;
    if (!AllocationCount::Available())
        GTEST_SKIP() << "needs the address sanitizer's allocation hook";
    HeroBullet bullet;
    int calls = 0;
    const std::uint64_t before = AllocationCount::Seen();
    AllocationCount::Count(true);
    {
        std::array<char, BulletAction::kRoom - sizeof(int*)> numbers{};
        numbers[0] = 1;
        BulletAction action = [&calls, numbers](HeroBullet&) { calls += numbers[0]; };
        BulletAction copy = action;
        BulletAction moved = std::move(action);
        copy(bullet);
        moved(bullet);
    }
    AllocationCount::Count(false);
    EXPECT_EQ(AllocationCount::Seen() - before, 0u);
    EXPECT_EQ(calls, 2);
}

} // namespace
