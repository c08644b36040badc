#include "engine/base/Lifetime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A freed source's slot is handed to the next source made on the thread: whatever the new owner does
// (bump to the old token's generation, end, give the slot back again), the old token never lives again.
TEST(Lifetime, ATokenOfAFreedSourceNeverLivesAgainWhenItsSlotIsReused) {
    struct Case {
        const char* name;
        int bumpsBefore; // bumps of the first owner before its token is taken
        bool endedBefore;
        int reuses; // owners that take the slot after it
    };
    const Case cases[] = {
        {"fresh", 0, false, 1},
        {"bumped twice", 2, false, 1},
        {"ended", 0, true, 1},
        {"many owners later", 3, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lifetime old;
        std::vector<Lifetime> keptAlive;
        {
            auto first = std::make_unique<LifetimeSource>();
            for (int i = 0; i < c.bumpsBefore; ++i)
                first->Bump();
            old = first->Token();
            if (c.endedBefore)
                first->End();
            EXPECT_EQ(old.Alive(), !c.endedBefore);
        }
        EXPECT_TRUE(old.Bound());
        EXPECT_FALSE(old.Alive());
        for (int r = 0; r < c.reuses; ++r) {
            LifetimeSource next;
            for (int i = 0; i < c.bumpsBefore; ++i)
                next.Bump();
            EXPECT_EQ(next.Generation(), static_cast<std::uint32_t>(c.bumpsBefore));
            keptAlive.push_back(next.Token());
            EXPECT_EQ(keptAlive.back().Token().slot, old.Token().slot); // the same slot, a later owner
            EXPECT_TRUE(keptAlive.back().Alive());
            EXPECT_FALSE(old.Alive());
        }
    }
}

TEST(Lifetime, SourceEndsBumpsAndCombines) {
    LifetimeSource a;
    LifetimeSource b;
    Lifetime before = a.Token();
    a.Bump();
    Lifetime after = a.Token();
    EXPECT_FALSE(before.Alive());
    EXPECT_TRUE(after.Alive());
    EXPECT_EQ(a.Generation(), 1u);

    Lifetime both = after.And(b.Token());
    EXPECT_TRUE(both.Alive());
    b.End();
    EXPECT_TRUE(b.Ended());
    EXPECT_FALSE(both.Alive());
    EXPECT_TRUE(after.Alive());
    EXPECT_FALSE(b.Token().Alive()); // taken after the end
    b.Bump();
    EXPECT_FALSE(b.Token().Alive()); // an end is for good

    EXPECT_TRUE(Lifetime().Alive());
    EXPECT_FALSE(Lifetime().Bound());
    EXPECT_TRUE(Lifetime::Ended().Bound());
    EXPECT_FALSE(Lifetime::Ended().Alive());
    EXPECT_TRUE(Lifetime().And(after).Bound());
}

// A source writes the life table only while someone holds a token of its current word; ends and bumps
// nobody saw leave the table behind, and the next token catches it up. Whatever the order of takes, bumps
// and ends, every token lives exactly until the first bump or end after it was taken (and the source's
// end), and so does none of them after the slot has a new owner.
TEST(Lifetime, TokensLiveUntilTheNextBumpOrEndWhateverWasTakenBefore) {
    struct Case {
        const char* name;
        const char* steps; // T: take a token, B: bump, E: end
    };
    const Case cases[] = {
        {"bumps nobody saw, then a token", "BBT"},
        {"a token, a bump, a token", "TBT"},
        {"silent bumps between tokens", "TBBTBBBT"},
        {"two tokens of one life, then an end", "TTBTTE"},
        {"an end nobody saw", "BBE"},
        {"a token taken after a silent end", "BETBT"},
        {"an end right after a token", "BTE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Taken {
            Lifetime token;
            int life; // the moves (bumps and ends) done before it was taken
        };
        std::vector<Taken> taken;
        int moves = 0;
        int bumps = 0;
        bool ended = false;
        auto source = std::make_unique<LifetimeSource>();
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'T') {
                taken.push_back({source->Token(), moves});
            } else {
                ++moves;
                if (*step == 'B') {
                    source->Bump();
                    bumps += ended ? 0 : 1;
                } else {
                    source->End();
                    ended = true;
                }
            }
            if (!ended) {
                EXPECT_EQ(source->Generation(), static_cast<std::uint32_t>(bumps));
            }
            for (const Taken& t : taken)
                EXPECT_EQ(t.token.Alive(), !ended && t.life == moves) << "after step " << (step - c.steps);
        }
        source.reset();
        LifetimeSource next; // this thread's last freed slot: the same one
        const Lifetime fresh = next.Token();
        EXPECT_TRUE(fresh.Alive());
        for (const Taken& t : taken) {
            if (t.token.Token().slot != detail::LifeSlots::kEndedSlot) { // taken before the end
                EXPECT_EQ(t.token.Token().slot, fresh.Token().slot);
            }
            EXPECT_FALSE(t.token.Alive());
        }
    }
}

// Sources made and freed on several threads at once while the main thread holds its own: no two live
// sources ever share a slot (each worker's bumps would end another's tokens), the main thread's tokens live
// on, and every token of a freed source is over, also after the threads have ended and their slots are
// handed out again.
TEST(Lifetime, SourcesMadeAndFreedOnManyThreadsNeverShareASlot) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 40;
    constexpr int kLive = 150; // sources held at once by a worker, more than a thread keeps free
    std::vector<std::unique_ptr<LifetimeSource>> mine;
    std::vector<Lifetime> mineTokens;
    for (int i = 0; i < 300; ++i) {
        mine.push_back(std::make_unique<LifetimeSource>());
        mineTokens.push_back(mine.back()->Token());
    }

    std::mutex deadMutex;
    std::vector<Lifetime> dead;
    std::atomic<int> faults{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            std::vector<Lifetime> freed;
            for (int round = 0; round < kRounds; ++round) {
                std::vector<std::unique_ptr<LifetimeSource>> sources;
                std::vector<Lifetime> tokens;
                for (int i = 0; i < kLive; ++i) {
                    sources.push_back(std::make_unique<LifetimeSource>());
                    for (int b = 0; b < (i + t) % 3; ++b)
                        sources.back()->Bump();
                    tokens.push_back(sources.back()->Token());
                }
                for (int i = 0; i < kLive; ++i)
                    if (!tokens[static_cast<std::size_t>(i)].Alive())
                        faults.fetch_add(1);
                sources.clear();
                for (const Lifetime& token : tokens)
                    if (token.Alive())
                        faults.fetch_add(1);
                freed.insert(freed.end(), tokens.begin(), tokens.end());
            }
            std::lock_guard lock(deadMutex);
            dead.insert(dead.end(), freed.begin(), freed.end()); // copied across threads
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(faults.load(), 0);

    // The ended threads' slots go to new sources here; none revives an old token or ends one of mine.
    std::vector<std::unique_ptr<LifetimeSource>> later;
    for (int i = 0; i < 2 * kThreads * kLive; ++i)
        later.push_back(std::make_unique<LifetimeSource>());
    std::size_t revived = 0;
    for (const Lifetime& token : dead)
        revived += token.Alive() ? 1 : 0;
    EXPECT_EQ(revived, 0u);
    for (const Lifetime& token : mineTokens)
        ASSERT_TRUE(token.Alive());
}

} // namespace
} // namespace engine
