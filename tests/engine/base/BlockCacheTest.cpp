#include "engine/base/BlockCache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace engine::detail {
namespace {

using Held = std::vector<std::pair<unsigned char*, std::size_t>>;

void Fill(const Held& held) {
    for (std::size_t i = 0; i < held.size(); ++i)
        std::memset(held[i].first, static_cast<int>(i % 251), held[i].second);
}

void ExpectIntact(const Held& held) {
    for (std::size_t i = 0; i < held.size(); ++i)
        for (std::size_t b = 0; b < held[i].second; ++b)
            ASSERT_EQ(held[i].first[b], static_cast<unsigned char>(i % 251))
                << "block " << i << " byte " << b;
}

// Every size up to past the largest class, held at once and written whole, then given back and taken again
// in the other order: no block overlaps another (the sanitizer also watches the writes).
TEST(BlockCache, BlocksOfEverySizeHeldTogetherNeverOverlapAfterReuse) {
    BlockCache cache;
    Held held;
    for (std::size_t size = 1; size <= BlockCache::kLargest + 40; size += 7)
        held.emplace_back(static_cast<unsigned char*>(cache.Take(size)), size);
    Fill(held);
    ExpectIntact(held);
    for (auto& [block, size] : held)
        cache.Give(block, size);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        it->first = static_cast<unsigned char*>(cache.Take(it->second));
    Fill(held);
    ExpectIntact(held);
    for (auto& [block, size] : held)
        cache.Give(block, size);
}

// A given block serves the next request of its class, last given first, and no other class.
TEST(BlockCache, AGivenBlockServesItsClassLastGivenFirst) {
    struct Case {
        std::size_t given, asked;
        bool same;
    };
    const Case cases[] = {
        {20, 20, true}, {20, 32, true}, {20, 17, true}, {20, 16, false}, {20, 33, false}, {512, 497, true},
    };
    for (const Case& c : cases) {
        BlockCache cache;
        void* first = cache.Take(c.given);
        void* second = cache.Take(c.given);
        cache.Give(first, c.given);
        cache.Give(second, c.given);
        void* taken = cache.Take(c.asked);
        EXPECT_EQ(taken == second, c.same) << c.given << " -> " << c.asked;
        cache.Give(taken, c.asked);
    }
}

// A class keeps at most kKeptBytes; larger blocks are never kept; the rest goes back to the heap (the leak
// checker sees the cache's destructor return the kept ones).
TEST(BlockCache, KeepsAtMostItsBudgetPerClassAndNothingLarge) {
    BlockCache cache;
    constexpr std::size_t kSize = 256;
    constexpr std::size_t kBudget = BlockCache::kKeptBytes / kSize;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < kBudget + 10; ++i)
        blocks.push_back(cache.Take(kSize));
    for (void* block : blocks)
        cache.Give(block, kSize);
    EXPECT_EQ(cache.Kept(kSize), kBudget);
    EXPECT_EQ(cache.Kept(kSize - 8), kBudget); // same class
    EXPECT_EQ(cache.Kept(kSize + 8), 0u);
    void* large = cache.Take(BlockCache::kLargest + 1);
    cache.Give(large, BlockCache::kLargest + 1);
    EXPECT_EQ(cache.Kept(BlockCache::kLargest + 1), 0u);
    cache.Give(nullptr, 8);
    EXPECT_EQ(cache.Kept(8), 0u);
}

} // namespace
} // namespace engine::detail
