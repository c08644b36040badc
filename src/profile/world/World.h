#pragma once

#include "core/game/OwnedPtr.h"
#include "engine/util/Clock.h"
#include "profile/world/PlayerData.h"

#include <memory>
#include <string>

class IProfileServices;
class PlayerDataSave;
class Stage;

// The root of the game model: the player profile, the run state and the date of the save last loaded or
// pushed. The cloud save is the only caller of the record functions.
class World {
public:
    // SavesUpDateTime := now; an empty profile. The run state is handed over with SetStage.
    explicit World(std::unique_ptr<IProfileServices> services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The run state; throws std::logic_error while none has been handed over.
    ::Stage& Stage();
    bool HasStage() const { return static_cast<bool>(_stage); }
    void SetStage(OwnedPtr<::Stage> stage);

    ::PlayerData& PlayerData() { return _playerData; }
    const ::PlayerData& PlayerData() const { return _playerData; }
    IProfileServices& Services() { return *_services; }

    const engine::LocalDateTime& SavesUpDateTime() const { return _savesUpDateTime; }
    void SetSavesUpDateTime(const engine::LocalDateTime& dateTime);

    // Applies a record whole. One that does not validate logs "存档格式不正确" with the reason, throws
    // SaveRecordError and leaves the profile as it was.
    void LoadPlayerData(const PlayerDataSave& record);
    // Builds and applies the new player's record (its ten offers drawn from the catalogue).
    void LoadNewPlayerData();
    std::string SerializePlayerData() const;

    // A daily reset when today's date differs from the save date; the save date then moves to today.
    void DailyCheck();
    // The weekly check: "Saturday" is today being a Saturday or a Saturday lying between the last check's
    // date and today. Run after DailyCheck.
    void WeeklyReset();
    // The weekly reset itself: every best stage := 1, the flags (isUnlock, true).
    void WeeklyReset(bool isUnlock);

private:
    PlayerDataSave NewPlayerRecord();

    std::unique_ptr<IProfileServices> _services;
    OwnedPtr<::Stage> _stage;
    ::PlayerData _playerData;
    engine::LocalDateTime _savesUpDateTime;
    engine::LocalDateTime _weeklyCheckedDate; // the date up to which Saturdays are accounted for
};
