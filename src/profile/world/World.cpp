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
constexpr std::int64_t kDayMilliseconds = 86400000;

bool SameDate(const engine::LocalDateTime& a, const engine::LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::int64_t DayNumber(const engine::LocalDateTime& dateTime) {
    const std::int64_t ms = engine::EpochMillisecondsFromDateTime(engine::DateOnly(dateTime), 0);
    return ms >= 0 ? ms / kDayMilliseconds : -((-ms + kDayMilliseconds - 1) / kDayMilliseconds);
}

// A Saturday strictly after `from` and strictly before `to` (calendar dates).
bool SaturdayBetween(const engine::LocalDateTime& from, const engine::LocalDateTime& to) {
    const std::int64_t first = DayNumber(from) + 1;
    const std::int64_t last = DayNumber(to) - 1;
    if (last - first + 1 >= 7)
        return true;
    for (std::int64_t day = first; day <= last; ++day) {
        // Day 0 (1 January 1970) was a Thursday.
        if (((day % 7 + 7 + 4) % 7) == kSaturday)
            return true;
    }
    return false;
}

} // namespace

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
    for (const HeroData& row : configSO.HeroDataSO.datas)
        heroCards.push_back({row.HeroId, row.InitStar, 0});
    IntGrid tecCards;
    for (const TecData& row : configSO.TecDataSO.datas)
        tecCards.push_back({row.TecId, row.InitLevel, 0});
    IntArray chests(ChestManager::ChestKinds, 0);
    for (int kind = 0; kind < 4; ++kind)
        chests[static_cast<std::size_t>(kind)] = 5;
    IntArray groupTimes(GroupTimesManager::GroupCount, 0);
    IntArray stageRecords(StageRecordManager::GroupCount, 0);
    for (std::size_t group = 0; group < 3; ++group) {
        groupTimes[group] = 5;
        stageRecords[group] = 1;
    }
    IntGrid goodsList = _services->MerchantGoodsPool().GetGoodsList(_services->Config());
    return PlayerDataSave(8000, 1000, std::move(chests), std::move(heroCards), std::move(tecCards),
                          std::move(groupTimes), std::move(stageRecords), std::move(goodsList), 0, false,
                          false, IntArray{5, 10}, 1);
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
    if (SameDate(now, _savesUpDateTime))
        return;
    _playerData.DailyReset();
    // The reset belongs to today: a later check today (the push of the same transaction) does not repeat it.
    _savesUpDateTime = engine::DateOnly(now);
}

void World::WeeklyReset() {
    const engine::LocalDateTime now = _services->Clock().LocalNow();
    const bool saturday = now.weekday == kSaturday || SaturdayBetween(_weeklyCheckedDate, now);
    _weeklyCheckedDate = engine::DateOnly(now);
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
