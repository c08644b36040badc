/*
 * Draws an id from a weighted list. The constructor takes over the items and the generator and
 * sums the weights once; each draw then walks the list against that total.
 */
#include "core/data/WeightedRandomizer.h"

#include "core/data/InvalidOperationError.h"
#include "engine/util/Random.h"

#include <limits>
#include <stdexcept>

WeightedRandomizer::WeightedRandomizer(std::vector<WeightedItem> items,
                                       std::unique_ptr<engine::IRandom> random)
    : items(std::move(items)), random(std::move(random)) {
    // The parameter of the same name has already been moved from, so this-> is needed to test the
    // member.
    if (!this->random)
        throw std::invalid_argument("a weighted draw needs a random generator");
    for (const auto& item : this->items)
        totalWeight += item.Weight;
}

// Defined here and not in the header, where IRandom is only declared and unique_ptr could not
// delete it.
WeightedRandomizer::~WeightedRandomizer() = default;
WeightedRandomizer::WeightedRandomizer(WeightedRandomizer&&) noexcept = default;
WeightedRandomizer& WeightedRandomizer::operator=(WeightedRandomizer&&) noexcept = default;

int WeightedRandomizer::GetRandomItemId() {
    if (totalWeight == 0)
        throw InvalidOperationError("Total weight must be greater than zero.");
    // A negative total is refused by the generator; one past the int range would not be drawn fairly.
    if (totalWeight > std::numeric_limits<int>::max())
        throw std::invalid_argument("total weight is too large for a draw");
    const int r = random->Next(static_cast<int>(totalWeight));
    std::int64_t runningSum = 0;
    // With weights 2, 0 and 3, r of 0 or 1 picks the first item and 2 to 4 the third; a zero
    // weight is never picked.
    for (const auto& item : items) {
        runningSum += item.Weight;
        if (r < runningSum)
            return item.Id;
    }
    throw InvalidOperationError("Failed to find an item based on the random value.");
}
