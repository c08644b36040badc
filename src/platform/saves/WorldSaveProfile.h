#pragma once

#include "platform/saves/ISaveProfile.h"

#include <functional>

class World;

// The cloud save's view of the World: its record functions, and the record text read with the game's JSON
// reader before the World validates and applies it whole.
class WorldSaveProfile final : public ISaveProfile {
public:
    // `world` is asked on every call (Game::World in the game), so no reference is kept across a reload.
    explicit WorldSaveProfile(std::function<::World&()> world);

    std::string SerializePlayerData() override;
    std::optional<std::string> LoadPlayerDataText(std::string_view text) override;
    std::optional<std::string> CheckPlayerDataText(std::string_view text) override;
    void LoadNewPlayerData() override;
    void DailyCheck() override;
    void WeeklyReset() override;
    engine::LocalDateTime SavesUpDateTime() const override;
    void SetSavesUpDateTime(const engine::LocalDateTime& date) override;

private:
    std::function<::World&()> _world;
};
