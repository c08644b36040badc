#pragma once

#include "run/shops/PubCard.h"

#include <vector>

namespace engine {
class IRandom;
}

// The hero shop: the pool of heroes the run may offer and the current offers.
class PubCardManager {
public:
    explicit PubCardManager(engine::IRandom& random) : _random(random) {}

    // The heroes of the player's group-0 and run-group card lists that may be offered: quality 1 or 2, or a
    // card above star 0. A group other than 1, 2, 3 throws std::invalid_argument.
    void SetPubCardPool(int groupId);
    // Three offers drawn uniformly from the pool (repeats allowed); none from an empty pool.
    // "Stage_PubCardList_Set".
    void ResetPubList();
    // Takes out the first equal offer; "Stage_PubCardList_Set".
    void RemovePubCard(const PubCard& pubCard);

    std::vector<PubCard> PubCardPool;
    std::vector<PubCard> PubCardList;

private:
    engine::IRandom& _random; // the run's source: every draw forks a new generator
};
