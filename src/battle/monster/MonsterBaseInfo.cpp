/*
 * Copies one row of the monster table, field by field, into a value with its own strings and
 * lists, so the result does not depend on the row afterwards.
 */
#include "battle/monster/MonsterBaseInfo.h"

#include "core/data/DesignRecords.h"

MonsterBaseInfo MonsterBaseInfo::From(const MonsterData& row) {
    // Starts from the header's defaults: a field added to the class without a line here silently
    // keeps its default.
    MonsterBaseInfo info;
    info.MonsterId = row.MonsterId;
    info.IsChief = row.IsChief;
    info.IsBoss = row.IsBoss;
    info.IsYinShen = row.IsYinShen;
    info.IsFeiXing = row.IsFeiXing;
    info.Name = row.Name;
    info.Info = row.Info;
    info.Words = row.Words;
    info.ImageId = row.ImageId;
    info.CombatMonsterClass = row.CombatMonsterClass;
    info.MoveSpeed = row.MoveSpeed;
    info.DropExp = row.DropExp;
    info.DropCoinPro = row.DropCoinPro;
    info.DropWalletPro = row.DropWalletPro;
    info.DropChestPro = row.DropChestPro;
    info.DropTombPro = row.DropTombPro;
    info.DropMonsterPro = row.DropMonsterPro;
    info.DropMonsterId = row.DropMonsterId;
    info.DropEqPro = row.DropEqPro;
    info.DropEqId = row.DropEqId;
    info.DropFoodValue = row.DropFoodValue;
    info.DropBulletId = row.DropBulletId;
    return info;
}
