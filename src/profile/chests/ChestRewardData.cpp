/*
 * Adjusts the amounts in one reward bundle through checked arithmetic. A bundle is only a record:
 * changing it grants nothing to the profile. The length of ChestCount, chosen by whoever builds
 * the bundle, decides which chest kinds it accepts.
 */
#include "profile/chests/ChestRewardData.h"

#include "engine/util/NumberText.h"
#include "profile/wealth/CheckedAmount.h"

#include <stdexcept>
#include <string>
#include <utility>

ChestRewardData::ChestRewardData(int yuanBao, int yuQue, RewardMap heroRewards, RewardMap tecRewards,
                                 std::vector<int> chestCount)
    : YuanBao(yuanBao), YuQue(yuQue), HeroRewards(std::move(heroRewards)), TecRewards(std::move(tecRewards)),
      ChestCount(std::move(chestCount)) {}

void ChestRewardData::AddYuanBao(int yuanbao) {
    YuanBao = CheckedAmount::Add(YuanBao, yuanbao, "ChestRewardData.AddYuanBao");
}

void ChestRewardData::AddYuQue(int yuque) {
    YuQue = CheckedAmount::Add(YuQue, yuque, "ChestRewardData.AddYuQue");
}

void ChestRewardData::AddChest(int chestIndex, int chestCount) {
    // The bound is the bundle's own length: with five counts the kinds 0 to 4 are accepted, with
    // twenty the kinds 0 to 19.
    if (chestIndex < 0 || chestIndex >= static_cast<int>(ChestCount.size()))
        throw std::out_of_range("ChestRewardData.AddChest: no chest kind " + engine::FormatInt(chestIndex));
    int& count = ChestCount[static_cast<std::size_t>(chestIndex)];
    count = CheckedAmount::Add(count, chestCount, "ChestRewardData.AddChest");
}

void ChestRewardData::RemoveChest(int chestIndex, int chestCount) {
    if (chestIndex < 0 || chestIndex >= static_cast<int>(ChestCount.size()))
        throw std::out_of_range("ChestRewardData.RemoveChest: no chest kind " +
                                engine::FormatInt(chestIndex));
    int& count = ChestCount[static_cast<std::size_t>(chestIndex)];
    // With 3 chests recorded, removing 2 leaves 1, while removing 4 is refused.
    count = CheckedAmount::Sub(count, chestCount, "ChestRewardData.RemoveChest");
}
