#pragma once

#include "profile/chests/ChestHandle.h"
#include "profile/chests/ChestRewardData.h"

#include <array>
#include <vector>

class IProfileServices;
class PlayerData;

// Unopened chests per kind 0 to 19 and the rewards of the last opening (not saved).
class ChestManager {
public:
    static constexpr int kChestKinds = 20;

    // owner: the profile whose wealth and cards the rewards go to.
    ChestManager(IProfileServices& services, PlayerData& owner);

    const std::array<int, kChestKinds>& Chests() const { return _chests; }
    const std::vector<ChestRewardData>& ChestRewardDatas() const { return _chestRewardDatas; }

    // Both announce "P_ChestManager_Update"; a kind outside 0 to 19 throws std::out_of_range, a negative
    // count, overflow or a count below zero is refused (CheckedAmount).
    void AddChest(int chestId, int count);
    void RemoveChest(int chestId, int count);
    // Removes the chests, cheers, draws one bundle per chest, grants them, then announces
    // "P_ChestManager_OpenChest" and tip 4. The caller made sure that number chests are held.
    void OpenChest(int chestId, int number);
    // Grants the bundles in order: currencies, hero duplicates, tech duplicates, further chests.
    void GainRewards(const std::vector<ChestRewardData>& chestRewards);

    void SaveLoad(const std::vector<int>& chests); // a validated 20-element array
    std::vector<int> ToDataSave() const { return {_chests.begin(), _chests.end()}; }

private:
    static std::size_t Index(int chestId);

    IProfileServices* _services;
    PlayerData* _owner;
    ChestHandle _chestHandle;
    std::array<int, kChestKinds> _chests{};
    std::vector<ChestRewardData> _chestRewardDatas;
};
