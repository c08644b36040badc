#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class IRandom;
}

struct WeightedItem {
    int Id = 0;
    int Weight = 0;
};

// Draws an item id with a chance proportional to its weight, from its own generator.
class WeightedRandomizer {
public:
    WeightedRandomizer(std::vector<WeightedItem> items, std::unique_ptr<engine::IRandom> random);
    ~WeightedRandomizer();
    WeightedRandomizer(WeightedRandomizer&&) noexcept;
    WeightedRandomizer& operator=(WeightedRandomizer&&) noexcept;

    // r uniform in [0, total): the first item whose running weight sum exceeds r.
    // Throws InvalidOperationError "Total weight must be greater than zero." for a zero total.
    int GetRandomItemId();

    std::int64_t TotalWeight() const { return totalWeight; }

private:
    std::vector<WeightedItem> items;
    std::unique_ptr<engine::IRandom> random;
    std::int64_t totalWeight = 0;
};
