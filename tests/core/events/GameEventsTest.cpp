/*
 * Pins the text behind each listed GameEvents constant and checks that the texts are distinct. One
 * table pairs a constant's name, its value and the expected literal; a loop compares the last two
 * and collects the values in a set. The text is what handlers and senders meet on, so code that
 * uses a literal instead of the constant depends on it staying the same. A new constant is covered
 * once it gets its own row in the table.
 */
#include "core/events/GameEvents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A constant's name and its text are not always equal, so the text can't be derived from the name.
// Six rows differ: the StageHero names for the BaseInfo, CombatUnit and EqManager updates hold
// StageCard texts, Stage_HeroUp holds Stage_UpGrade, CombatUnit_Click holds CombatHero_Click and
// Item_PickUp holds Box_PickUp. Changing these to match the names would fail here and would part
// the constant from any user of the literal text.
TEST(GameEvents, EveryConstantHoldsItsBusText) {
    struct Case {
        // Used just as a label in failure output; it isn't compared with anything, so a row where
        // name and text differ is still valid.
        const char* constant;
        std::string_view value;
        // Written out by hand as a literal; taking it from the constant would make the comparison
        // always true.
        const char* text;
    };
    // Spelling is part of the contract: Stage_StageHeroConsumeEnergy_Updat has no final e in name
    // or text, and the coin and exp updates end in UpDate with a capital D. Copy such a text
    // exactly rather than normalising it.
    const Case cases[] = {
        {"IsPullSavesSuccess", GameEvents::IsPullSavesSuccess, "IsPullSavesSuccess"},
        {"IsNetworkRequest", GameEvents::IsNetworkRequest, "IsNetworkRequest"},
        {"IsNetworkRequestFailed", GameEvents::IsNetworkRequestFailed, "IsNetworkRequestFailed"},
        {"showTips", GameEvents::showTips, "showTips"},
        {"showTipsStr", GameEvents::showTipsStr, "showTipsStr"},
        {"AdOnRewardVerify_1", GameEvents::AdOnRewardVerify_1, "AdOnRewardVerify_1"},
        {"AdOnRewardVerify_2", GameEvents::AdOnRewardVerify_2, "AdOnRewardVerify_2"},
        {"NPCxiaobing_Talk", GameEvents::NPCxiaobing_Talk, "NPCxiaobing_Talk"},
        {"NPCdafashi_Talk", GameEvents::NPCdafashi_Talk, "NPCdafashi_Talk"},
        {"NPCmerchant_Talk", GameEvents::NPCmerchant_Talk, "NPCmerchant_Talk"},
        {"NPCmeinv_Talk", GameEvents::NPCmeinv_Talk, "NPCmeinv_Talk"},
        {"P_Wealth_YuanBao_Update", GameEvents::P_Wealth_YuanBao_Update, "P_Wealth_YuanBao_Update"},
        {"P_Wealth_YuQue_Update", GameEvents::P_Wealth_YuQue_Update, "P_Wealth_YuQue_Update"},
        {"P_ChestManager_OpenChest", GameEvents::P_ChestManager_OpenChest, "P_ChestManager_OpenChest"},
        {"P_ChestManager_Update", GameEvents::P_ChestManager_Update, "P_ChestManager_Update"},
        {"P_HeroCardManager_Update", GameEvents::P_HeroCardManager_Update, "P_HeroCardManager_Update"},
        {"P_HeroCard_Update", GameEvents::P_HeroCard_Update, "P_HeroCard_Update"},
        {"P_TecCardManager_Update", GameEvents::P_TecCardManager_Update, "P_TecCardManager_Update"},
        {"P_TecCard_Update", GameEvents::P_TecCard_Update, "P_TecCard_Update"},
        {"PlayerData_GroupManager_Update", GameEvents::PlayerData_GroupManager_Update,
         "PlayerData_GroupManager_Update"},
        {"PlayerData_StageRecordManager_Update", GameEvents::PlayerData_StageRecordManager_Update,
         "PlayerData_StageRecordManager_Update"},
        {"P_StoryStageTimes_Update", GameEvents::P_StoryStageTimes_Update, "P_StoryStageTimes_Update"},
        {"P_StoryStageTimesAd_Update", GameEvents::P_StoryStageTimesAd_Update, "P_StoryStageTimesAd_Update"},
        {"P_StoryStageId_Update", GameEvents::P_StoryStageId_Update, "P_StoryStageId_Update"},
        {"P_MerchantGoods_Update", GameEvents::P_MerchantGoods_Update, "P_MerchantGoods_Update"},
        {"P_MerchantTimes_Update", GameEvents::P_MerchantTimes_Update, "P_MerchantTimes_Update"},
        {"OpenCDKey", GameEvents::OpenCDKey, "OpenCDKey"},
        {"SkipWar", GameEvents::SkipWar, "SkipWar"},
        {"GameMode_Change", GameEvents::GameMode_Change, "GameMode_Change"},
        {"Stage_Start", GameEvents::Stage_Start, "Stage_Start"},
        {"Stage_StageCounter_Update", GameEvents::Stage_StageCounter_Update, "Stage_StageCounter_Update"},
        {"Stage_stageBoss_Set", GameEvents::Stage_stageBoss_Set, "Stage_stageBoss_Set"},
        {"Boss_Come", GameEvents::Boss_Come, "Boss_Come"},
        {"Battle_Win", GameEvents::Battle_Win, "Battle_Win"},
        {"War_Win", GameEvents::War_Win, "War_Win"},
        {"War_Fail", GameEvents::War_Fail, "War_Fail"},
        {"Stage_ShowRankWin", GameEvents::Stage_ShowRankWin, "Stage_ShowRankWin"},
        {"Stage_ShowTecStore", GameEvents::Stage_ShowTecStore, "Stage_ShowTecStore"},
        {"Stage_GreatWall_Set", GameEvents::Stage_GreatWall_Set, "Stage_GreatWall_Set"},
        {"Stage_GreatWall_Reset", GameEvents::Stage_GreatWall_Reset, "Stage_GreatWall_Reset"},
        {"Stage_GreatWall_Health_Update", GameEvents::Stage_GreatWall_Health_Update,
         "Stage_GreatWall_Health_Update"},
        {"Stage_StageCoin_UpDate", GameEvents::Stage_StageCoin_UpDate, "Stage_StageCoin_UpDate"},
        {"Stage_StageExp_UpDate", GameEvents::Stage_StageExp_UpDate, "Stage_StageExp_UpDate"},
        {"Stage_EnergyBar_Value_Update", GameEvents::Stage_EnergyBar_Value_Update,
         "Stage_EnergyBar_Value_Update"},
        {"Stage_PubCardList_Set", GameEvents::Stage_PubCardList_Set, "Stage_PubCardList_Set"},
        {"Stage_EqStore_Set", GameEvents::Stage_EqStore_Set, "Stage_EqStore_Set"},
        {"Stage_StageMachineManager_Update", GameEvents::Stage_StageMachineManager_Update,
         "Stage_StageMachineManager_Update"},
        {"Stage_TecManager_TecList_Update", GameEvents::Stage_TecManager_TecList_Update,
         "Stage_TecManager_TecList_Update"},
        {"Stage_TecHeroManager_HeroCount_Update", GameEvents::Stage_TecHeroManager_HeroCount_Update,
         "Stage_TecHeroManager_HeroCount_Update"},
        {"Stage_TecHeroManager_HeroLimit_Update", GameEvents::Stage_TecHeroManager_HeroLimit_Update,
         "Stage_TecHeroManager_HeroLimit_Update"},
        {"Stage_TecMachineManager_MachineCount_Update",
         GameEvents::Stage_TecMachineManager_MachineCount_Update,
         "Stage_TecMachineManager_MachineCount_Update"},
        {"Stage_TecMachineManager_MachineLimit_Update",
         GameEvents::Stage_TecMachineManager_MachineLimit_Update,
         "Stage_TecMachineManager_MachineLimit_Update"},
        {"Stage_StageHeroManager_Update", GameEvents::Stage_StageHeroManager_Update,
         "Stage_StageHeroManager_Update"},
        {"Stage_StageHeroBaseInfo_Update", GameEvents::Stage_StageHeroBaseInfo_Update,
         "Stage_StageCardBaseInfo_Update"},
        {"Stage_StageHeroCombatUnit_Update", GameEvents::Stage_StageHeroCombatUnit_Update,
         "Stage_StageCardCombatUnit_Update"},
        {"Stage_StageHeroEqManager_Update", GameEvents::Stage_StageHeroEqManager_Update,
         "Stage_StageCardEqManager_Update"},
        {"Stage_StageHeroConsumeEnergy_Updat", GameEvents::Stage_StageHeroConsumeEnergy_Updat,
         "Stage_StageHeroConsumeEnergy_Updat"},
        {"Stage_HeroUp", GameEvents::Stage_HeroUp, "Stage_UpGrade"},
        {"Stage_ItemChest_PickUp", GameEvents::Stage_ItemChest_PickUp, "Stage_ItemChest_PickUp"},
        {"CombatUnit_Click", GameEvents::CombatUnit_Click, "CombatHero_Click"},
        {"Coin_PickUp", GameEvents::Coin_PickUp, "Coin_PickUp"},
        {"Item_PickUp", GameEvents::Item_PickUp, "Box_PickUp"},
        {"Tomb_PickUp", GameEvents::Tomb_PickUp, "Tomb_PickUp"},
        {"ControlWand_DropObj", GameEvents::ControlWand_DropObj, "ControlWand_DropObj"},
    };
    // The set compares views by their characters, not by address, so two constants with the same
    // text count once even when they're stored apart.
    std::set<std::string_view> texts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.constant);
        // One side is a string_view, so this compares characters; EXPECT_EQ on two char pointers
        // would compare addresses.
        EXPECT_EQ(c.value, c.text);
        // The insert follows a non-stopping EXPECT_EQ, so a wrong text is still counted and the
        // size check below stays about duplicates.
        texts.insert(c.value);
    }
    // A shared text leaves the set smaller than the table. On the bus it would let a send of one
    // event reach the other's handlers, since registration and sending go by the text. Listing the
    // same constant in two rows fails here as well.
    EXPECT_EQ(texts.size(), std::size(cases)); // no two constants share a text
}

} // namespace
