#pragma once

#include "core/data/DataEnums.h"

#include <string>
#include <vector>

struct MonsterData;

// A monster id's fixed description, built from its row of the monster table.
class MonsterBaseInfo {
public:
    MonsterBaseInfo() = default;
    static MonsterBaseInfo From(const MonsterData& row);

    int MonsterId = 0;
    bool IsChief = false;   // drawn at 1.5 times the size
    bool IsBoss = false;    // drawn at twice the size; its death wins the stage
    bool IsYinShen = false; // stealth: half opacity, never listed by hero or machine circles
    bool IsFeiXing = false;
    std::string Name;
    std::string Info;
    std::vector<std::string> Words; // the boss's lines
    int ImageId = 0;
    ::CombatMonsterClass CombatMonsterClass = ::CombatMonsterClass::ZhanShi;
    float MoveSpeed = 0;
    int DropExp = 0;
    int DropCoinPro = 0;
    int DropWalletPro = 0;
    int DropChestPro = 0;
    int DropTombPro = 0;
    int DropMonsterPro = 0;
    std::vector<int> DropMonsterId;
    int DropEqPro = 0;
    std::vector<int> DropEqId;
    int DropFoodValue = 0;
    int DropBulletId = 0; // 0 none, 1 blast, 2 cloud
};
