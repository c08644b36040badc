/*
 * Resets a tally by replacing its list with a single empty bundle, the one that Slot returns.
 */
#include "profile/chests/RewardTally.h"

void RewardTally::Reset() {
    _chestRewardDatas.clear();
    _chestRewardDatas.emplace_back(0, 0, std::nullopt, std::nullopt,
                                   std::vector<int>(ChestRewardData::kTallyChestKinds, 0));
}
