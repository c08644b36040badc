#include "engine/util/InlineVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Notes the end of its value (destroyed or assigned over) in a shared list, as an owner releases what it
// holds.
struct Noted {
    Noted(int v, std::vector<int>* log) : value(v), destroyed(log) {}
    Noted(Noted&& other) noexcept : value(other.value), destroyed(other.destroyed) {
        other.destroyed = nullptr;
    }
    Noted& operator=(Noted&& other) noexcept {
        if (destroyed)
            destroyed->push_back(value);
        value = other.value;
        destroyed = other.destroyed;
        other.destroyed = nullptr;
        return *this;
    }
    ~Noted() {
        if (destroyed)
            destroyed->push_back(value);
    }
    int value;
    std::vector<int>* destroyed;
};

template <class V> std::vector<int> Values(const V& v) {
    std::vector<int> out;
    for (const auto& e : v)
        out.push_back(*e);
    return out;
}

// Move-only elements pushed up to and past the inline room keep their order and values; the list moves to the
// heap exactly when the room is full, and erasing keeps the order of the rest.
TEST(InlineVectorTest, PushPastTheInlineRoomAndEraseKeepOrder) {
    struct Case {
        int pushed;
        bool inlineAfter;
    };
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, true}, Case{4, false}, Case{13, false}}) {
        SCOPED_TRACE(c.pushed);
        InlineVector<std::unique_ptr<int>, 3> v;
        std::vector<int> expected;
        for (int i = 0; i < c.pushed; ++i) {
            v.push_back(std::make_unique<int>(i));
            expected.push_back(i);
        }
        EXPECT_EQ(v.size(), static_cast<std::size_t>(c.pushed));
        EXPECT_EQ(v.IsInline(), c.inlineAfter);
        EXPECT_EQ(Values(v), expected);
        EXPECT_EQ(v.erase_if([](const std::unique_ptr<int>& p) { return *p % 2 == 1; }),
                  static_cast<std::size_t>(c.pushed / 2));
        std::erase_if(expected, [](int i) { return i % 2 == 1; });
        EXPECT_EQ(Values(v), expected);
        v.push_back(std::make_unique<int>(99)); // the freed places are used again
        expected.push_back(99);
        EXPECT_EQ(Values(v), expected);
    }
}

TEST(InlineVectorTest, ReserveTakesOneBlockOfTheAskedSizeOnlyPastTheRoom) {
    InlineVector<int, 4> small;
    small.reserve(4);
    EXPECT_TRUE(small.IsInline());
    EXPECT_EQ(small.capacity(), 4u);

    InlineVector<int, 4> v;
    v.push_back(1);
    v.push_back(2);
    v.reserve(7);
    EXPECT_FALSE(v.IsInline());
    EXPECT_EQ(v.capacity(), 7u);
    for (int i = 3; i <= 7; ++i)
        v.push_back(i);
    EXPECT_EQ(v.capacity(), 7u); // no growth while the reserved room lasts
    EXPECT_EQ(std::vector<int>(v.begin(), v.end()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    v.reserve(3); // never shrinks
    EXPECT_EQ(v.capacity(), 7u);
}

// A push of one of its own elements when full: the value is taken before the elements move.
TEST(InlineVectorTest, PushingAnOwnElementWhileGrowingCopiesItsValue) {
    InlineVector<std::string, 2> v;
    v.push_back(std::string(40, 'a'));
    v.push_back(std::string(40, 'b'));
    v.push_back(v.front());
    v.push_back(v[1]);
    EXPECT_EQ(v.size(), 4u);
    EXPECT_EQ(v[2], std::string(40, 'a'));
    EXPECT_EQ(v[3], std::string(40, 'b'));
}

// Clear and the destructor destroy each element once, first to last, inline or on the heap.
TEST(InlineVectorTest, ElementsAreDestroyedOnceFirstToLast) {
    for (int count : {2, 5}) {
        SCOPED_TRACE(count);
        std::vector<int> destroyed;
        {
            InlineVector<Noted, 2> v;
            for (int i = 0; i < count; ++i)
                v.emplace_back(i, &destroyed);
            EXPECT_TRUE(destroyed.empty()); // moving to the heap destroys nothing that lives
            v.erase_if([](const Noted& n) { return n.value == 0; });
            EXPECT_EQ(destroyed, std::vector<int>{0});
            destroyed.clear();
            v.clear();
            std::vector<int> rest;
            for (int i = 1; i < count; ++i)
                rest.push_back(i);
            EXPECT_EQ(destroyed, rest);
            destroyed.clear();
            v.emplace_back(7, &destroyed);
        }
        EXPECT_EQ(destroyed, std::vector<int>{7});
    }
}

} // namespace
} // namespace engine
