/*
 * Ties the player profile to the calendar and to save records. Loaded and new-player records take
 * the same path through LoadPlayerData, so the built-in starting values are validated like any
 * other. Two dates drive the resets: DailyCheck compares today with the save date, and WeeklyReset
 * looks for a Saturday since its own last check. The dates are kept apart because DailyCheck moves
 * the save date to today, which would hide a Saturday that has passed from the weekly check that
 * follows.
 */
#include "profile/world/World.h"

#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/utl/Json.h"
#include "engine/log/Log.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "profile/world/IProfileServices.h"
#include "profile/world/PlayerDataSave.h"
#include "profile/world/SaveRecordCheck.h"

#include <stdexcept>

namespace {

constexpr int kSaturday = 6;

// What a new player starts with.
constexpr int kNewPlayerYuanBao = 8000;
constexpr int kNewPlayerYuQue = 1000;
constexpr int kNewPlayerChestKinds = 4; // the first four chest kinds ...
constexpr int kNewPlayerChestsEach = 5; // ... five of each
constexpr int kNewPlayerOpenGroups = 3; // the first three groups ...
constexpr int kNewPlayerGroupTimes = 5; // ... with five plays each
constexpr int kNewPlayerStageRecord = 1;
constexpr int kNewPlayerStoryStageTimes[] = {5, 10};
constexpr int kNewPlayerStoryStageId = 1;
} // namespace

// The initialisers depend on the order of declaration: the services must exist before the profile
// and the clock reading, and the save date before the weekly date copied from it.
World::World(std::unique_ptr<IProfileServices> services)
    : _services(std::move(services)), _playerData(*_services),
      _savesUpDateTime(_services->Clock().LocalNow()), _weeklyCheckedDate(_savesUpDateTime) {}

World::~World() = default;

::Stage& World::Stage() {
    if (!_stage)
        throw std::logic_error("World.Stage: the run state has not been set up");
    return *_stage;
}

void World::SetStage(OwnedPtr<::Stage> stage) {
    _stage = std::move(stage);
}

void World::SetSavesUpDateTime(const engine::LocalDateTime& dateTime) {
    _savesUpDateTime = dateTime;
    // The weekly check restarts from the given date, so Saturdays between that date and today
    // still count.
    _weeklyCheckedDate = dateTime;
}

void World::LoadPlayerData(const PlayerDataSave& record) {
    try {
        _playerData.Set(record);
    } catch (const SaveRecordError& error) {
        engine::Log::Error(std::string("存档格式不正确: ") + error.what());
        throw;
    }
}

PlayerDataSave World::NewPlayerRecord() {
    const ConfigSO& configSO = _services->ConfigSO();
    IntGrid heroCards;
    // One row for each hero in the table, at its initial star with no duplicates; the ids
    // therefore pass the table check on loading.
    for (const HeroData& row : configSO.HeroDataSO.datas)
        heroCards.push_back({row.HeroId, row.InitStar, 0});
    IntGrid tecCards;
    for (const TecData& row : configSO.TecDataSO.datas)
        tecCards.push_back({row.TecId, row.InitLevel, 0});
    IntArray chests(ChestManager::kChestKinds, 0);
    for (int kind = 0; kind < kNewPlayerChestKinds; ++kind)
        chests[static_cast<std::size_t>(kind)] = kNewPlayerChestsEach;
    IntArray groupTimes(kPlayGroupCount, 0);
    // Groups past the first three start with a best stage of 0 and no attempts.
    IntArray stageRecords(kPlayGroupCount, 0);
    for (std::size_t group = 0; group < kNewPlayerOpenGroups; ++group) {
        groupTimes[group] = kNewPlayerGroupTimes;
        stageRecords[group] = kNewPlayerStageRecord;
    }
    IntGrid goodsList = _services->MerchantGoodsPool().GetGoodsList(_services->Config());
    return PlayerDataSave(
        kNewPlayerYuanBao, kNewPlayerYuQue, std::move(chests), std::move(heroCards), std::move(tecCards),
        std::move(groupTimes), std::move(stageRecords), std::move(goodsList), 0, false, false,
        IntArray(std::begin(kNewPlayerStoryStageTimes), std::end(kNewPlayerStoryStageTimes)),
        kNewPlayerStoryStageId);
}

void World::LoadNewPlayerData() {
    LoadPlayerData(NewPlayerRecord());
}

std::string World::SerializePlayerData() const {
    return AOT::Utl::Json::Serialize(_playerData.ToPlayerDataSave());
}

void World::DailyCheck() {
    engine::Log::Info(engine::Log::Format("存档的时间为{0}", _savesUpDateTime.day));
    const engine::LocalDateTime now = _services->Clock().LocalNow();
    // Any different date triggers the reset, an earlier one included.
    if (engine::SameDate(now, _savesUpDateTime))
        return;
    _playerData.DailyReset();
    // The reset belongs to today: a later check today (the push of the same transaction) does not repeat it.
    _savesUpDateTime = engine::DateOnly(now);
}

void World::WeeklyReset() {
    const engine::LocalDateTime now = _services->Clock().LocalNow();
    const bool saturday =
        now.weekday == kSaturday || engine::WeekdayBetween(kSaturday, _weeklyCheckedDate, now);
    // Moved forward before the early return below, so the days up to today are not searched again
    // even when no reset follows.
    _weeklyCheckedDate = engine::DateOnly(now);
    // The unlock flag arms the next Saturday. A new player's flags (false, false) on a Tuesday
    // with no Saturday passed become (true, false), so the reset runs at once and leaves (true,
    // true). The next Saturday clears the second flag, resets again and leaves (false, true), so
    // another check that day does nothing.
    if (!saturday)
        _playerData.SetIsUnlockWeeklyReset(true);
    if (saturday && _playerData.IsUnlockWeeklyReset())
        _playerData.SetHasWeeklyReset(false);
    if (!_playerData.IsUnlockWeeklyReset() || _playerData.HasWeeklyReset())
        return;
    WeeklyReset(!saturday);
}

void World::WeeklyReset(bool isUnlock) {
    _playerData.WeeklyReset();
    _playerData.SetIsUnlockWeeklyReset(isUnlock);
    _playerData.SetHasWeeklyReset(true);
    engine::Log::Info("每周重置！");
}
