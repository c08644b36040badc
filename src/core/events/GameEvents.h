/*
 * Gives each message-bus event one compile-time constant, so that sender and listener share a name
 * the compiler can check. A misspelled constant does not build, while a misspelled text would
 * simply be a different event. The struct holds no state and is never needed as an object. The
 * views point at string literals, which live as long as the program, so they can be kept without
 * copying. Changing a text affects any place that spells it out instead of using the constant.
 */
#pragma once

#include <string_view>

// The names of every message-bus event. Six hold a text that differs from their name.
struct GameEvents {
    // profile and platform
    static constexpr std::string_view IsPullSavesSuccess = "IsPullSavesSuccess";
    // This text is also the start of the next one, so events must be compared whole and not by
    // prefix.
    static constexpr std::string_view IsNetworkRequest = "IsNetworkRequest";
    static constexpr std::string_view IsNetworkRequestFailed = "IsNetworkRequestFailed";
    // Another pair where one text begins the other: showTips and showTipsStr are two separate
    // events.
    static constexpr std::string_view showTips = "showTips";
    static constexpr std::string_view showTipsStr = "showTipsStr";
    // The two numbered events have separate texts, so listening to one does not bring the other.
    static constexpr std::string_view AdOnRewardVerify_1 = "AdOnRewardVerify_1";
    static constexpr std::string_view AdOnRewardVerify_2 = "AdOnRewardVerify_2";
    static constexpr std::string_view NPCxiaobing_Talk = "NPCxiaobing_Talk";
    static constexpr std::string_view NPCdafashi_Talk = "NPCdafashi_Talk";
    static constexpr std::string_view NPCmerchant_Talk = "NPCmerchant_Talk";
    static constexpr std::string_view NPCmeinv_Talk = "NPCmeinv_Talk";
    static constexpr std::string_view P_Wealth_YuanBao_Update = "P_Wealth_YuanBao_Update";
    static constexpr std::string_view P_Wealth_YuQue_Update = "P_Wealth_YuQue_Update";
    // The P_ names mostly follow owner, then subject, then what happened, which keeps related
    // events easy to search for.
    static constexpr std::string_view P_ChestManager_OpenChest = "P_ChestManager_OpenChest";
    static constexpr std::string_view P_ChestManager_Update = "P_ChestManager_Update";
    // The manager and the single card have an event each; this text and the next differ only in
    // the word Manager.
    static constexpr std::string_view P_HeroCardManager_Update = "P_HeroCardManager_Update";
    static constexpr std::string_view P_HeroCard_Update = "P_HeroCard_Update";
    static constexpr std::string_view P_TecCardManager_Update = "P_TecCardManager_Update";
    static constexpr std::string_view P_TecCard_Update = "P_TecCard_Update";
    // This event and the next write out PlayerData_ where their neighbours have P_, so a search
    // for P_ misses them.
    static constexpr std::string_view PlayerData_GroupManager_Update = "PlayerData_GroupManager_Update";
    static constexpr std::string_view PlayerData_StageRecordManager_Update =
        "PlayerData_StageRecordManager_Update";
    static constexpr std::string_view P_StoryStageTimes_Update = "P_StoryStageTimes_Update";
    // Differs from the event above only by "Ad", which is easy to overlook when choosing from a
    // list.
    static constexpr std::string_view P_StoryStageTimesAd_Update = "P_StoryStageTimesAd_Update";
    static constexpr std::string_view P_StoryStageId_Update = "P_StoryStageId_Update";
    static constexpr std::string_view P_MerchantGoods_Update = "P_MerchantGoods_Update";
    static constexpr std::string_view P_MerchantTimes_Update = "P_MerchantTimes_Update";
    static constexpr std::string_view OpenCDKey = "OpenCDKey";
    static constexpr std::string_view SkipWar = "SkipWar";

    // run and battle
    static constexpr std::string_view GameMode_Change = "GameMode_Change";
    static constexpr std::string_view Stage_Start = "Stage_Start";
    static constexpr std::string_view Stage_StageCounter_Update = "Stage_StageCounter_Update";
    // The small s in stageBoss is part of the text. Comparison of string views respects case.
    static constexpr std::string_view Stage_stageBoss_Set = "Stage_stageBoss_Set";
    static constexpr std::string_view Boss_Come = "Boss_Come";
    static constexpr std::string_view Battle_Win = "Battle_Win";
    static constexpr std::string_view War_Win = "War_Win";
    static constexpr std::string_view War_Fail = "War_Fail";
    static constexpr std::string_view Stage_ShowRankWin = "Stage_ShowRankWin";
    static constexpr std::string_view Stage_ShowTecStore = "Stage_ShowTecStore";
    // Set, Reset and Health_Update are three events for the same subject, so a listener that
    // follows all of it needs all three.
    static constexpr std::string_view Stage_GreatWall_Set = "Stage_GreatWall_Set";
    static constexpr std::string_view Stage_GreatWall_Reset = "Stage_GreatWall_Reset";
    static constexpr std::string_view Stage_GreatWall_Health_Update = "Stage_GreatWall_Health_Update";
    // Spelled UpDate with a capital D, as is the exp event below, unlike the Update used
    // elsewhere.
    static constexpr std::string_view Stage_StageCoin_UpDate = "Stage_StageCoin_UpDate";
    static constexpr std::string_view Stage_StageExp_UpDate = "Stage_StageExp_UpDate";
    static constexpr std::string_view Stage_EnergyBar_Value_Update = "Stage_EnergyBar_Value_Update";
    static constexpr std::string_view Stage_PubCardList_Set = "Stage_PubCardList_Set";
    static constexpr std::string_view Stage_EqStore_Set = "Stage_EqStore_Set";
    static constexpr std::string_view Stage_StageMachineManager_Update = "Stage_StageMachineManager_Update";
    static constexpr std::string_view Stage_TecManager_TecList_Update = "Stage_TecManager_TecList_Update";
    // Count and Limit are announced separately, here for heroes and below for machines.
    static constexpr std::string_view Stage_TecHeroManager_HeroCount_Update =
        "Stage_TecHeroManager_HeroCount_Update";
    static constexpr std::string_view Stage_TecHeroManager_HeroLimit_Update =
        "Stage_TecHeroManager_HeroLimit_Update";
    static constexpr std::string_view Stage_TecMachineManager_MachineCount_Update =
        "Stage_TecMachineManager_MachineCount_Update";
    static constexpr std::string_view Stage_TecMachineManager_MachineLimit_Update =
        "Stage_TecMachineManager_MachineLimit_Update";
    static constexpr std::string_view Stage_StageHeroManager_Update = "Stage_StageHeroManager_Update";
    // The text says Card where the name says Hero. Code that writes the text by hand has to use
    // the Card form.
    static constexpr std::string_view Stage_StageHeroBaseInfo_Update = "Stage_StageCardBaseInfo_Update";
    // Card in the text again, Hero in the name.
    static constexpr std::string_view Stage_StageHeroCombatUnit_Update = "Stage_StageCardCombatUnit_Update";
    // The third name of this group whose text keeps Card. The StageHeroManager event above does
    // not: its text equals its name.
    static constexpr std::string_view Stage_StageHeroEqManager_Update = "Stage_StageCardEqManager_Update";
    // The last letter is absent from both name and text, so adding it to only one would make them
    // differ.
    static constexpr std::string_view Stage_StageHeroConsumeEnergy_Updat =
        "Stage_StageHeroConsumeEnergy_Updat";
    // Name and text share only the prefix here, so searching for one will not find the other.
    static constexpr std::string_view Stage_HeroUp = "Stage_UpGrade";
    static constexpr std::string_view Stage_ItemChest_PickUp = "Stage_ItemChest_PickUp";
    // CombatUnit in the name, CombatHero in the text.
    static constexpr std::string_view CombatUnit_Click = "CombatHero_Click";
    static constexpr std::string_view Coin_PickUp = "Coin_PickUp";
    // The text says Box, not Item. The chest event above has its own text and is not the same
    // event.
    static constexpr std::string_view Item_PickUp = "Box_PickUp";
    static constexpr std::string_view Tomb_PickUp = "Tomb_PickUp";
    static constexpr std::string_view ControlWand_DropObj = "ControlWand_DropObj";
};
