#pragma once

#include "profile/chests/ChestRewardData.h"

#include <vector>

// What one occasion granted, for the reward window: one bundle with five chest kinds. It starts as an empty
// bundle, so showing it before the first Reset is safe; each occasion resets it first.
class RewardTally {
public:
    RewardTally() { Reset(); }

    // Slot 0 := (0, 0, no hero map, no tech map, 5 chest counts at 0).
    void Reset();
    const std::vector<ChestRewardData>& ChestRewardDatas() const { return _chestRewardDatas; }

protected:
    ChestRewardData& Slot() { return _chestRewardDatas.front(); }

private:
    std::vector<ChestRewardData> _chestRewardDatas;
};

// What the current war's stages granted.
class StageRewardCounter final : public RewardTally {
public:
    void AddStageChest(int chestIndex, int chestCount) { Slot().AddChest(chestIndex, chestCount); }
    // Takes back chests whose grant the profile did not keep (a failed push).
    void RemoveStageChest(int chestIndex, int chestCount) { Slot().RemoveChest(chestIndex, chestCount); }
};

// What the last war skip granted.
class SkipChestCounter final : public RewardTally {
public:
    void AddStageChest(int chestIndex, int chestCount) { Slot().AddChest(chestIndex, chestCount); }
};

// What the last gift code granted.
class CDKeyRewardCounter final : public RewardTally {
public:
    void AddYuanBao(int yuanbao) { Slot().AddYuanBao(yuanbao); }
    void AddYuQue(int yuque) { Slot().AddYuQue(yuque); }
};
