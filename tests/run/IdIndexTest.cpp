#include "run/registries/IdIndex.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <stdexcept>
#include <unordered_map>

namespace {

// Every answer checked against a standard map over long runs of adds and removals, with ids that crowd a
// few slots (removal must move the entries probing past a hole, also across the table's end) and ids of a
// wave.
TEST(IdIndexTest, AgreesWithAMapOverLongRunsOfAddsAndRemovals) {
    struct Case {
        const char* name;
        engine::ObjectId range; // ids drawn from [1, range]
        int steps;
    };
    const Case cases[] = {{"crowded", 40, 20000}, {"a wave of ids", 5000, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        std::uniform_int_distribution<engine::ObjectId> ids(1, c.range);
        IdIndex index;
        std::unordered_map<engine::ObjectId, IdIndex::Position> model;
        for (int step = 0; step < c.steps; ++step) {
            const engine::ObjectId id = ids(random);
            const auto position = static_cast<IdIndex::Position>(step);
            if (random() % 3 != 0) {
                ASSERT_EQ(index.Insert(id, position), model.emplace(id, position).second) << step;
            } else if (step % 2 == 0) {
                ASSERT_EQ(index.Erase(id), model.erase(id) == 1) << step;
            } else {
                const auto it = model.find(id);
                IdIndex::Position taken = 0;
                ASSERT_EQ(index.Take(id, taken), it != model.end()) << step;
                if (it != model.end()) {
                    ASSERT_EQ(taken, it->second) << step;
                    model.erase(it);
                }
            }
            ASSERT_EQ(index.Size(), model.size());
            if (step % 97 == 0)
                for (engine::ObjectId probe = 1; probe <= std::min<engine::ObjectId>(c.range, 200); ++probe) {
                    const auto it = model.find(probe);
                    const IdIndex::Position* found = index.Find(probe);
                    ASSERT_EQ(found != nullptr, it != model.end()) << step << " " << probe;
                    if (found) {
                        ASSERT_EQ(*found, it->second);
                    }
                }
        }
        for (const auto& [id, position] : model) {
            ASSERT_NE(index.Find(id), nullptr);
            EXPECT_EQ(*index.Find(id), position);
        }
        index.Clear();
        EXPECT_EQ(index.Size(), 0u);
        EXPECT_FALSE(index.Contains(ids(random)));
        EXPECT_TRUE(index.Insert(1, 3)); // usable after a clear
        EXPECT_EQ(*index.Find(1), 3u);
        EXPECT_THROW(index.Insert(0, 1), std::invalid_argument); // 0 marks a free slot
        EXPECT_FALSE(index.Contains(0));
    }
}

} // namespace
