// One draw from a new fork of the field's generator: NewFieldDraw gives what NewFieldRandom()->Next gives.
#include "battle/field/FieldRandom.h"

#include "FieldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace field_test {
namespace {

// A generator that is not the engine's: its forks count down from a start the parent hands out.
class CountingRandom final : public engine::IRandom {
public:
    // Passing false for forks makes Fork return null, which is how a test gets a generator that
    // cannot be split.
    explicit CountingRandom(int start, bool forks = true) : _next(start), _forks(forks) {}
    int Next(int maxExclusive) override { return Next(0, maxExclusive); }
    // The remainder uses the count before it drops: a fork started at 10 and asked for -3 up to 9
    // spans 12 values and gives -3 + 10 = 7, then 6.
    int Next(int min, int maxExclusive) override { return min + (_next-- % (maxExclusive - min)); }
    double NextDouble() override { return 0; }
    std::unique_ptr<engine::IRandom> Fork() override {
        if (!_forks)
            return nullptr;
        // Successive forks start at 10, 20, 30 and so on, so skipping a fork or taking one too
        // many changes the recorded sequence.
        _start += 10;
        return std::make_unique<CountingRandom>(_start);
    }

private:
    int _next;
    bool _forks;
    int _start = 0;
};

class FieldRandomTest : public FieldFixture {};

TEST_F(FieldRandomTest, ADrawMatchesTheFirstDrawOfANewForkOnEveryKindOfFieldGenerator) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<engine::IRandom>()> make;
    };
    const std::vector<Case> cases = {
        {"engine generator", [] { return std::make_unique<engine::Random>(11); }},
        {"other generator", [] { return std::make_unique<CountingRandom>(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stageHandler->SetRandom(c.make());
        std::vector<int> forked;
        for (int i = 0; i < 20; ++i)
            forked.push_back(NewFieldRandom()->Next(-3, 9));
        // A fresh generator puts the fork count back to its beginning; on the used one the next
        // fork would start at 210, not 10.
        stageHandler->SetRandom(c.make());
        std::vector<int> drawn;
        for (int i = 0; i < 20; ++i)
            drawn.push_back(NewFieldDraw(-3, 9));
        EXPECT_EQ(drawn, forked);
    }
}

TEST_F(FieldRandomTest, WithoutAForkOrAStageHandlerADrawStillFallsInItsRange) {
    // Draws straight from this generator would run 2, then 1, since -1 % 3 is -1, and so leave the
    // range at once.
    stageHandler->SetRandom(std::make_unique<CountingRandom>(0, false));
    for (int i = 0; i < 50; ++i) {
        const int draw = NewFieldDraw(2, 5);
        EXPECT_GE(draw, 2);
        EXPECT_LT(draw, 5);
    }
    stageHandler->SetRandom(nullptr);
    // A range holding one value makes the result exact whatever the source of the number.
    EXPECT_EQ(NewFieldDraw(4, 5), 4);
    game->stageHandler = engine::Handle<StageHandler>();
    EXPECT_EQ(NewFieldDraw(7, 8), 7);
}

} // namespace
} // namespace field_test
