#pragma once

#include "engine/util/Clock.h"

#include <optional>
#include <string>
#include <string_view>

// The profile's record functions as the cloud save uses them; in the game they are the World's.
class ISaveProfile {
public:
    virtual ~ISaveProfile() = default;

    // The JSON text of the profile's save record. Throws when the profile cannot be written.
    virtual std::string SerializePlayerData() = 0;
    // Parses and validates the whole record text, then applies it (every part announcing its update).
    // A text that does not load logs "存档格式不正确", changes nothing and gives the reason.
    virtual std::optional<std::string> LoadPlayerDataText(std::string_view text) = 0;
    // Why the text is no save record (it does not parse as one), without applying anything; none when it
    // reads.
    virtual std::optional<std::string> CheckPlayerDataText(std::string_view text) = 0;
    // Builds a new player's record and applies it. Throws when it cannot be built.
    virtual void LoadNewPlayerData() = 0;
    virtual void DailyCheck() = 0;
    virtual void WeeklyReset() = 0;
    virtual engine::LocalDateTime SavesUpDateTime() const = 0;
    virtual void SetSavesUpDateTime(const engine::LocalDateTime& date) = 0;
};
