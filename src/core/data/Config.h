/*
 * Holds tuning numbers and text lists as one plain aggregate that other code fills and reads
 * directly. It has no methods and checks nothing, so ranges and matching list lengths are up to
 * the code that loads or uses it. A field that is never filled keeps its zero or empty default,
 * which looks the same as a loaded zero or an empty list.
 */
#pragma once

#include <string>
#include <vector>

// Tuning values and text lists.
struct Config {
    // The numbers carry an explicit 0 because a default-initialised Config would otherwise leave
    // them indeterminate; the vectors and their strings start empty through their own
    // constructors.
    int PerCellHasMapMachinePro = 0;
    std::vector<int> InitHighQualityMachineId;
    int StageCoinInit = 0;
    int StageCoinLimit = 0;
    int StageExpInit = 0;
    int StageExpLimit = 0;
    int ResetTecCost = 0;
    int AdCoin = 0;
    float HeroTecEffectValue = 0;
    float MachineTecEffectValue = 0;
    int GreatWallHp = 0;
    int AddExpByCard = 0;
    int DiznessLimitValue = 0;
    float StageEnergyRecoveryInterval = 0; // not read
    int StartStageId = 0;
    int FinishedStageId = 0;
    int FinishedStoryStageId = 0;
    float HeroStarStats = 0;
    float HeroGradeStats = 0;
    int StageHeroCallBackCost = 0;
    std::vector<int> Tec0Effect;
    std::vector<int> Tec0CostCoin;
    std::vector<int> Tec0CostExp;
    std::vector<int> Tec1Effect;
    std::vector<int> Tec1CostCoin;
    std::vector<int> Tec1CostExp;
    std::vector<int> TecEffect;
    std::vector<int> TecCostCoin;
    std::vector<int> TecCostExp;
    int StoryTimesReset = 0;
    int StoryTimesByAdReset = 0;
    int NoAdPaying = 0;
    int ChestYuanBaoMin = 0;
    int ChestYuanBaoMax = 0;
    int ChestYuQueMin = 0;
    int ChestYuQueMax = 0;
    int ChestChestPro = 0;
    int MerchantDiscountPro = 0;
    std::vector<int> MerchantResetPrice;
    std::vector<int> poolsWeight;
    int HeroCardStarLimit = 0;
    int TecCardLevelLimit = 0;
    std::vector<std::string> MonsterWords;
    std::vector<std::string> TombWords;
    std::vector<std::string> networkWords;
    std::vector<std::string> tips;
    std::vector<std::string> NPCXiaobing;
    std::vector<std::string> NPCDafashi;
    std::vector<std::string> NPCMerchant;
    std::vector<std::string> NPCMeinv;
    std::vector<std::string> helpTexts; // not read
};
