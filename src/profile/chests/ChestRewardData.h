#pragma once

#include <optional>
#include <vector>

// One pair of a reward map: a hero or tech id and the duplicates granted (possibly 0).
struct RewardCount {
    int Id = 0;
    int Count = 0;
    friend bool operator==(const RewardCount&, const RewardCount&) = default;
};

// A reward map in insertion order (the table order of the draw), or none.
using RewardMap = std::optional<std::vector<RewardCount>>;

// One reward bundle: currencies, hero and tech duplicates by id, chests by kind.
class ChestRewardData {
public:
    static constexpr int kDrawChestKinds = 20; // chest counts of a chest draw
    static constexpr int kTallyChestKinds = 5; // chest counts of a reward tally

    ChestRewardData(int yuanBao, int yuQue, RewardMap heroRewards, RewardMap tecRewards,
                    std::vector<int> chestCount);

    void AddYuanBao(int yuanbao);                     // refuses a negative amount and overflow
    void AddYuQue(int yuque);                         // likewise
    void AddChest(int chestIndex, int chestCount);    // std::out_of_range for a kind past ChestCount
    void RemoveChest(int chestIndex, int chestCount); // likewise; refuses a count below zero

    int YuanBao = 0;
    int YuQue = 0;
    RewardMap HeroRewards;
    RewardMap TecRewards;
    std::vector<int> ChestCount;

    friend bool operator==(const ChestRewardData&, const ChestRewardData&) = default;
};
