/*
 * Counts live objects through a shared integer to show that an owning pointer from MakeOwned
 * destroys its object exactly once, even after a move, and that an empty pointer destroys nothing.
 */
#include "core/game/OwnedPtr.h"
#include "core/game/Game.h"

#include <gtest/gtest.h>

namespace {

struct Counted {
    explicit Counted(int& alive) : _alive(alive) { ++_alive; }
    ~Counted() { --_alive; }
    int& _alive;
};

TEST(OwnedPtr, DeletesWhatMakeOwnedMadeOnceAndNothingWhenEmpty) {
    int alive = 0;
    {
        OwnedPtr<Counted> empty;
        EXPECT_FALSE(empty);
        OwnedPtr<Counted> owned = MakeOwned<Counted>(alive);
        EXPECT_EQ(alive, 1);
        OwnedPtr<Counted> moved = std::move(owned);
        EXPECT_FALSE(owned);
        EXPECT_TRUE(moved);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
