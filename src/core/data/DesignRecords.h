/*
 * Holds the row types that the loader fills and the checks and conversions read. Rows refer to
 * each other by plain integer ids, never by pointer, so a row can be copied freely but its
 * references hold only after the checks have looked them up. Members start at zero, empty or a
 * fixed enum value.
 */
#pragma once

#include "core/data/DataEnums.h"

#include <string>
#include <vector>

// Declarations are enough here, because a function may be declared with an incomplete return type.
// Code that calls a conversion must include the full type.
struct CombatUnitData;
class HeroBaseInfo;
class MachineBaseInfo;
class TecBaseInfo;

// Plain rows of the design tables, fields in the order the data files list them.

struct GoodsData {
    int goodsId = 0;
    GoodsClass goodsClass = GoodsClass::Yuanbao;
    int id = 0; // hero or tech id, group id for Ling
    int num = 0;
    int weight = 0;
    std::string name;
    CurrencyType currencyType = CurrencyType::Yuanbao;
    int cost = 0;
};

struct GroupData {
    int GroupId = 0;
    std::string GroupName;
    int GroupImageId = 0;
    int GroupMasterId = 0; // the group's leading hero
};

// Some members have the same name as their enum type. The leading :: is needed there, since inside
// the struct the plain name means the member.
struct HeroData {
    int HeroId = 0;
    int InitStar = 0;
    int ChestPro = 0;
    int GroupId = 0;
    std::string Name;
    int CardSpriteId = 0;
    int CombatSpriteId = 0;
    std::vector<std::string> Words;
    ::CombatHeroClass CombatHeroClass = ::CombatHeroClass::ShangGu;
    // Must be at least 1, like ConsumeEnergy and InitHealthMax; CheckHeroes enforces it.
    int ReviveRound = 0;
    float SkillCooldown = 0;
    int ConsumeEnergy = 0;
    int Quality = 0;
    // Must not be negative, and must be at least 3 while equipment 511 exists, because that piece
    // lowers the sale base by 3.
    int StagePrice = 0;
    int EqMax = 0;
    ::DamageType DamageType = ::DamageType::Physical;
    int InitDamage = 0;
    int InitHealthMax = 0;
    int InitPhysicalDefense = 0;
    int InitMagicDefense = 0;
    float InitAttackSpeed = 0;
    float InitRadarRadius = 0;

    // Defined apart from ToCombatUnitData, in the source file that depends on the profile.
    HeroBaseInfo ToHeroBaseInfo() const;
    CombatUnitData ToCombatUnitData() const;
};

// For a limit of 5 the table needs rows for stars 0 to 4; the top star has no further step to pay
// for.
struct UpStarData {
    int Star = 0; // the current star or level
    int CostCardNum = 0;
    int CostYuanBao = 0;
};

struct TecData {
    int TecId = 0;
    int InitLevel = 0;
    int ChestPro = 0;
    int GroupId = 0;
    int ImgId = 0;
    std::string Title;
    std::string Info;

    TecBaseInfo ToTecBaseInfo() const;
};

struct HeroClassData {
    ::CombatHeroClass CombatHeroClass = ::CombatHeroClass::ShangGu;
    std::string Name;
    std::string AttackName;
    std::string AttackDes;
};

struct SkillData {
    int Star = 0;
    int SpawnTimes = 0;
    float DamageMultiple = 0;
    // Must not be negative; SpawnTimes must not be either.
    float BulletDuration = 0;
    std::string Name;
    std::string Info;
};

struct EqData {
    int EqId = 0;
    int Weight = 0;
    int Level = 0;
    int Price = 0;
    std::string Name;
    int ImageId = 0;
    std::string Info;
    int EqDamage = 0;
    int EqHealth = 0;
    int EqPhysicalDefense = 0;
    int EqMagicDefense = 0;
    float EqAttackSpeed = 0;
    float EqRadarRadius = 0;
};

struct RecipeData {
    int RecipeResultId = 0;
    // Repeated ids count, so two of one piece differ from a single one.
    std::vector<int> RecipeMaterials; // equipment ids
};

struct StageUpStarData {
    // Must equal the row's position, starting at 0.
    int Star = 0;
    // At least 1, or one duplicate card would climb several stars.
    int CostCardNum = 0;
};

struct StageUpGradeData {
    // Must be more than zero.
    int Exp = 0; // experience for the grade equal to the row's position
};

struct MachineData {
    int MachineId = 0;
    std::string Name;
    int CardSpriteId = 0;
    int CombatSpriteId = 0;
    ::CombatMachineClass CombatMachineClass = ::CombatMachineClass::LaJi;
    bool IsNoneMonsterTarget = false;
    int StagePrice = 0;
    bool HasSkill = false;
    ::DamageType DamageType = ::DamageType::Physical;
    int InitDamage = 0;
    int InitHealthMax = 0;
    int InitPhysicalDefense = 0;
    int InitMagicDefense = 0;
    float InitAttackSpeed = 0;
    float InitRadarRadius = 0;

    MachineBaseInfo ToMachineBaseInfo() const;
    CombatUnitData ToCombatUnitData() const;
};

struct MapMachineData {
    int MapId = 0;
    // May not be longer than the placement grid has cells, when that number is known.
    std::vector<int> CombatMachineIdArray; // machine id per occupancy cell, 0 for none
};

struct RandomMapMachineData {
    int MachineId = 0;
    int Weight = 0;
};

struct MonsterPoolData {
    int MonsterId = 0;
    int Weight = 0;
};

struct StoryEnemyData {
    std::vector<int> spawnerIdArray;
    int monsterId = 0;
    int SpawnTime = 0;  // seconds
    float Interval = 0; // seconds
    int quantity = 0;
};

// One row of the monster table.
struct MonsterData {
    int MonsterId = 0;
    bool IsChief = false;
    bool IsBoss = false;
    bool IsYinShen = false;
    bool IsFeiXing = false;
    std::string Name;
    std::string Info;
    std::vector<std::string> Words;
    int ImageId = 0;
    ::CombatMonsterClass CombatMonsterClass = ::CombatMonsterClass::ZhanShi;
    ::DamageType DamageType = ::DamageType::Physical;
    int Damage = 0;
    int HealthMax = 0;
    int PhysicalDefense = 0;
    int MagicDefense = 0;
    float AttackSpeed = 0;
    float RadarRadius = 0;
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
    int DropBulletId = 0;

    CombatUnitData ToCombatUnitData() const;
};
