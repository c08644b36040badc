#pragma once

#include "profile/cards/HeroCardManager.h"
#include "profile/cards/TecCardManager.h"
#include "profile/chests/ChestManager.h"
#include "profile/merchant/MerchantGoods.h"
#include "profile/merchant/MerchantTimes.h"
#include "profile/wealth/GroupTimesManager.h"
#include "profile/wealth/StageRecordManager.h"
#include "profile/wealth/StoryStageIdManager.h"
#include "profile/wealth/StoryStageTimes.h"
#include "profile/wealth/WealthYuQue.h"
#include "profile/wealth/WealthYuanBao.h"

class IProfileServices;
class PlayerDataSave;

// The persistent player profile: its thirteen parts, each changed only through its own operations.
class PlayerData {
public:
    // Every part empty: balances 0, 20 chest slots at 0, no cards, attempts 0, best stages 1, no offers,
    // refreshes 0 at price 0, both weekly flags false, story attempts 0, story stage 1.
    explicit PlayerData(IProfileServices& services);
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Validates the whole record, then replaces every part in record order, each announcing its update
    // event. A record that does not validate throws SaveRecordError and changes nothing.
    void Set(const PlayerDataSave& record);
    PlayerDataSave ToPlayerDataSave() const;

    // Attempts := 3, paid refreshes := 0, the day's story attempts, a new story stage; the offers stay.
    void DailyReset();
    void WeeklyReset(); // every best stage := 1
    void SetIsUnlockWeeklyReset(bool value) { _isUnlockWeeklyReset = value; }
    void SetHasWeeklyReset(bool value) { _hasWeeklyReset = value; }

    ::WealthYuanBao& WealthYuanBao() { return _wealthYuanBao; }
    ::WealthYuQue& WealthYuQue() { return _wealthYuQue; }
    ::ChestManager& ChestManager() { return _chestManager; }
    ::HeroCardManager& HeroCardManager() { return _heroCardManager; }
    ::TecCardManager& TecCardManager() { return _tecCardManager; }
    ::GroupTimesManager& GroupTimesManager() { return _groupTimesManager; }
    ::StageRecordManager& StageRecordManager() { return _stageRecordManager; }
    ::MerchantGoods& MerchantGoods() { return _merchantGoods; }
    ::MerchantTimes& MerchantTimes() { return _merchantTimes; }
    bool IsUnlockWeeklyReset() const { return _isUnlockWeeklyReset; }
    bool HasWeeklyReset() const { return _hasWeeklyReset; }
    ::StoryStageTimes& StoryStageTimes() { return _storyStageTimes; }
    ::StoryStageIdManager& StoryStageIdManager() { return _storyStageIdManager; }

    const ::WealthYuanBao& WealthYuanBao() const { return _wealthYuanBao; }
    const ::WealthYuQue& WealthYuQue() const { return _wealthYuQue; }
    const ::ChestManager& ChestManager() const { return _chestManager; }
    const ::HeroCardManager& HeroCardManager() const { return _heroCardManager; }
    const ::TecCardManager& TecCardManager() const { return _tecCardManager; }
    const ::GroupTimesManager& GroupTimesManager() const { return _groupTimesManager; }
    const ::StageRecordManager& StageRecordManager() const { return _stageRecordManager; }
    const ::MerchantGoods& MerchantGoods() const { return _merchantGoods; }
    const ::MerchantTimes& MerchantTimes() const { return _merchantTimes; }
    const ::StoryStageTimes& StoryStageTimes() const { return _storyStageTimes; }
    const ::StoryStageIdManager& StoryStageIdManager() const { return _storyStageIdManager; }

private:
    IProfileServices* _services;
    ::WealthYuanBao _wealthYuanBao;
    ::WealthYuQue _wealthYuQue;
    ::ChestManager _chestManager;
    ::HeroCardManager _heroCardManager;
    ::TecCardManager _tecCardManager;
    ::GroupTimesManager _groupTimesManager;
    ::StageRecordManager _stageRecordManager;
    ::MerchantGoods _merchantGoods;
    ::MerchantTimes _merchantTimes;
    bool _isUnlockWeeklyReset = false;
    bool _hasWeeklyReset = false;
    ::StoryStageTimes _storyStageTimes;
    ::StoryStageIdManager _storyStageIdManager;
};
