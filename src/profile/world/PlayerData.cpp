/*
 * Owns the parts of the profile and moves them to and from a save record as one unit. Set works on
 * a copy: it drops unknown card rows, checks what remains, and only then hands each part its
 * piece. ToPlayerDataSave gathers the same pieces in the order of the record's constructor. The
 * two resets only pass the call on to the parts concerned.
 */
#include "profile/world/PlayerData.h"

#include "engine/log/Log.h"
#include "profile/world/IProfileServices.h"
#include "profile/world/PlayerDataSave.h"
#include "profile/world/SaveRecordCheck.h"

// The chest manager receives this object while the parts declared after it are not yet
// constructed, so its constructor may keep the reference but must not use those parts.
PlayerData::PlayerData(IProfileServices& services)
    : _services(&services), _wealthYuanBao(services), _wealthYuQue(services), _chestManager(services, *this),
      _heroCardManager(services), _tecCardManager(services), _groupTimesManager(services),
      _stageRecordManager(services), _merchantGoods(services), _merchantTimes(services),
      _storyStageTimes(services), _storyStageIdManager(services) {}

void PlayerData::Set(const PlayerDataSave& given) {
    // Cards of heroes and techs no longer in the tables are left out; the rest is checked whole.
    PlayerDataSave record = given;
    // Must run before the check, which would refuse the whole record for one unknown card id.
    const std::vector<std::string> dropped = DropUnknownCardRows(record, _services->ConfigSO());
    const std::string error = CheckPlayerDataSave(record, _services->Config(), _services->ConfigSO(),
                                                  _services->MerchantGoodsPool());
    if (!error.empty())
        throw SaveRecordError(error);
    if (!dropped.empty()) {
        std::string names;
        for (const std::string& row : dropped)
            names += (names.empty() ? "" : ", ") + row;
        engine::Log::Warning("存档: cards of ids missing from the tables are dropped (" + names + ")");
    }
    // The check has refused missing arrays and grids, so the optionals below hold a value when
    // they are dereferenced.
    _wealthYuanBao.SaveLoad(record.yuanBao);
    _wealthYuQue.SaveLoad(record.yuQue);
    _chestManager.SaveLoad(*record.chests);
    _heroCardManager.SaveLoad(*record.heroCards);
    _tecCardManager.SaveLoad(*record.tecCards);
    _groupTimesManager.SaveLoad(*record.groupTimes);
    _stageRecordManager.SaveLoad(*record.stageRecords);
    _merchantGoods.SaveLoad(*record.goodsList);
    _merchantTimes.SaveLoad(record.merchantTimes);
    // The two flags are plain fields: unlike the parts around them, they send no event from here.
    _isUnlockWeeklyReset = record.isUnlockWeeklyReset;
    _hasWeeklyReset = record.hasWeeklyReset;
    _storyStageTimes.SaveLoad(*record.storyStageTimes);
    _storyStageIdManager.SaveLoad(record.storyStageId);
}

PlayerDataSave PlayerData::ToPlayerDataSave() const {
    return PlayerDataSave(_wealthYuanBao.ToDataSave(), _wealthYuQue.ToDataSave(), _chestManager.ToDataSave(),
                          _heroCardManager.ToDataSave(), _tecCardManager.ToDataSave(),
                          _groupTimesManager.ToDataSave(), _stageRecordManager.ToDataSave(),
                          _merchantGoods.ToDataSave(), _merchantTimes.ToDataSave(), _isUnlockWeeklyReset,
                          _hasWeeklyReset, _storyStageTimes.ToDataSave(), _storyStageIdManager.ToDataSave());
}

void PlayerData::DailyReset() {
    _groupTimesManager.Reset();
    _merchantTimes.Reset();
    _storyStageTimes.Reset();
    _storyStageIdManager.Reset();
}

void PlayerData::WeeklyReset() {
    _stageRecordManager.Reset();
}
