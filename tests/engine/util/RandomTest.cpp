/*
 * Checks the seeded Random generator, the choice of the root seed and ScriptedRandom, which hands
 * out queued values in its place. Fixed seeds make each statistical check give the same result on
 * every run. Both kinds share the rules for ranges: the upper bound is excluded, an empty range
 * gives its lower bound and a reversed one throws.
 */
#include "engine/util/Random.h"

#include "engine/log/Log.h"
#include "engine/util/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

TEST(Random, StreamIsXoshiro256StarStarSeededThroughSplitMix64) {
    // Reference values from an independent implementation of the documented generator.
    Random random(42);
    EXPECT_EQ(random.NextU64(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(random.NextU64(), 0x6104d9866d113a7eull);
    EXPECT_EQ(random.NextU64(), 0xae17533239e499a1ull);

    // Pins how raw draws map to a bounded range; another mapping would change the results of every
    // existing seed even if it were just as uniform.
    Random bounded(7);
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i)
        draws.push_back(bounded.Next(10));
    EXPECT_EQ(draws, (std::vector<int>{7, 2, 8, 9, 9, 8, 0, 1, 4, 1}));
}

TEST(Random, BoundedDrawsStayInTheirHalfOpenRange) {
    struct Case {
        int min;
        int maxExclusive;
    };
    // The range from INT_MIN to INT_MAX is 2^32 - 1 values wide, which does not fit an int, so the
    // width cannot be computed in int.
    const Case cases[] = {{0, 1},
                          {0, 62},
                          {1, 10},
                          {51, 63},
                          {-200, 200},
                          {10, 20},
                          {INT_MIN, INT_MAX},
                          {INT_MAX - 1, INT_MAX},
                          {-5, -4}};
    Random random(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Next(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
        }
    }
}

TEST(Random, EmptyRangesGiveTheirLowerBoundAndBadRangesThrow) {
    Random random(3);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(INT_MIN, INT_MIN), INT_MIN);
    EXPECT_THROW(random.Next(-1), std::invalid_argument);
    EXPECT_THROW(random.Next(5, 4), std::invalid_argument);
    // The bounds have to be compared, as subtracting them in int would overflow.
    EXPECT_THROW(random.Next(INT_MAX, INT_MIN), std::invalid_argument);
}

TEST(Random, SmallRangesAreUniform) {
    // 3 does not divide 2^32: a plain modulo or multiply-shift without rejection is biased, though too
    // slightly to see here; what this catches is a mapping that skips or favours a value.
    Random random(2024);
    std::array<int, 3> counts{};
    const int draws = 90000;
    for (int i = 0; i < draws; ++i)
        ++counts[static_cast<std::size_t>(random.Next(3))];
    // Each value is expected 30000 times with a standard deviation near 141, so 600 allows more
    // than four deviations.
    for (int count : counts)
        EXPECT_NEAR(count, draws / 3, 600);

    std::array<int, 10> deciles{};
    for (int i = 0; i < draws; ++i) {
        const double d = random.NextDouble();
        // Stops the test before a value outside [0, 1) could index past the ten counters.
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ++deciles[static_cast<std::size_t>(d * 10)];
    }
    // Here 9000 are expected with a deviation of 90.
    for (int count : deciles)
        EXPECT_NEAR(count, draws / 10, 400);
}

TEST(Random, ForkDrawsItsSeedFromTheParentAndIsDeterministic) {
    Random a(99);
    Random b(99);
    auto childA = a.Fork();
    auto childB = b.Fork();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(childA->Next(1000000), childB->Next(1000000));

    // A fork consumes exactly one parent draw, and the child's stream is not the parent's.
    Random parent(5);
    // Takes by hand the draw that Fork should take and seeds the expected child with it. If parent
    // and reference then give the same next value, Fork used exactly one draw.
    Random reference(5);
    auto child = parent.Fork();
    Random expectedChild(reference.NextU64());
    EXPECT_EQ(parent.NextU64(), reference.NextU64());
    int same = 0;
    for (int i = 0; i < 20; ++i) {
        const int c = child->Next(1 << 30);
        EXPECT_EQ(c, expectedChild.Next(1 << 30));
        same += c == parent.Next(1 << 30) ? 1 : 0;
    }
    // Two draws out of 2^30 values hardly ever agree, so one chance match is allowed.
    EXPECT_LT(same, 2);
}

TEST(Random, DifferentSeedsGiveDifferentStreams) {
    Random a(1);
    Random b(2);
    int same = 0;
    for (int i = 0; i < 20; ++i)
        same += a.NextU64() == b.NextU64() ? 1 : 0;
    EXPECT_EQ(same, 0);
}

TEST(Random, RootSeedIsTheGivenOneOrRandomAndIsLogged) {
    auto capture = LogCapture::Start();
    EXPECT_EQ(PickRootSeed(12345), 12345u);
    // With no seed given one is drawn, and the logged value must be the one returned, or a run
    // could not be repeated from its log.
    const std::uint64_t drawn = PickRootSeed(std::nullopt);
    capture->Stop();
    // The lines are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(capture->Lines().size(), 2u);
    EXPECT_EQ(capture->Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture->Lines()[0].text, "Random seed: 12345");
    EXPECT_EQ(capture->Lines()[1].text, "Random seed: " + std::to_string(drawn));
}

TEST(ScriptedRandom, ReturnsQueuedValuesAndChecksEachAgainstTheRange) {
    ScriptedRandom random{3, 15, 0};
    random.PushDouble(0.25);
    EXPECT_EQ(random.Next(4), 3);
    EXPECT_EQ(random.Next(10, 20), 15);
    // An empty range still takes a value from the script, which has to be its lower bound.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_DOUBLE_EQ(random.NextDouble(), 0.25);
    EXPECT_EQ(random.Remaining(), 0u);
}

TEST(ScriptedRandom, FailsLoudly) {
    {
        ScriptedRandom empty;
        EXPECT_THROW(empty.Next(3), std::logic_error);
        EXPECT_THROW(empty.NextDouble(), std::logic_error);
    }
    {
        ScriptedRandom outOfRange{4};
        EXPECT_THROW(outOfRange.Next(4), std::logic_error);
        EXPECT_EQ(outOfRange.Remaining(), 1u); // the bad value is not consumed
        // The empty range [5, 5) accepts only 5, so the 4 still in the queue is refused again.
        EXPECT_THROW(outOfRange.Next(5, 5), std::logic_error);
        EXPECT_EQ(outOfRange.Next(4, 5), 4);
    }
    {
        ScriptedRandom wrongKind{1};
        // A queued integer does not serve a request for a double.
        EXPECT_THROW(wrongKind.NextDouble(), std::logic_error);
        // A double outside [0, 1) is refused when it is queued, not when it is drawn.
        EXPECT_THROW(ScriptedRandom().PushDouble(1.0), std::logic_error);
    }
    ScriptedRandom badRange{0};
    // invalid_argument derives from logic_error, so naming it here tells a bad range from a script
    // that does not fit.
    EXPECT_THROW(badRange.Next(-1), std::invalid_argument);
    EXPECT_THROW(badRange.Next(2, 1), std::invalid_argument);
}

TEST(ScriptedRandom, ForksDrawFromTheSameScript) {
    ScriptedRandom random{1, 2, 3};
    auto child = random.Fork();
    EXPECT_EQ(child->Next(10), 1);
    EXPECT_EQ(random.Next(10), 2);
    EXPECT_EQ(child->Fork()->Next(10), 3);
    // The count is shared as well: the fork made by the child is included.
    EXPECT_EQ(random.Forks(), 2);
}

} // namespace
} // namespace engine
