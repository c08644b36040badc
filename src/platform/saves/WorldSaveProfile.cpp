/*
 * Passes the cloud save's profile calls on to the World, which is fetched anew through the stored
 * function for each of them. Record text is parsed here first, and only a parsed record reaches
 * the World.
 */
#include "platform/saves/WorldSaveProfile.h"

#include "core/utl/Json.h"
#include "engine/log/Log.h"
#include "profile/world/PlayerDataSave.h"
#include "profile/world/SaveRecordCheck.h"
#include "profile/world/World.h"

#include <stdexcept>

WorldSaveProfile::WorldSaveProfile(std::function<::World&()> world) : _world(std::move(world)) {
    // Tests the member, because the parameter has been moved from.
    if (!_world)
        throw std::invalid_argument("WorldSaveProfile needs the world");
}

std::string WorldSaveProfile::SerializePlayerData() {
    return _world().SerializePlayerData();
}

std::optional<std::string> WorldSaveProfile::LoadPlayerDataText(std::string_view text) {
    const std::optional<PlayerDataSave> record = AOT::Utl::Json::Deserialize<PlayerDataSave>(text);
    if (!record) {
        engine::Log::Error("存档格式不正确");
        return std::string("反序列化失败，数据格式可能不正确或为空。");
    }
    // A record the World refuses becomes a returned reason; exceptions of other types go on to the
    // caller.
    try {
        _world().LoadPlayerData(*record); // validated whole; logs "存档格式不正确" itself
    } catch (const SaveRecordError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

// Only parses, without asking for the World, so a text that passes here can still be refused by
// LoadPlayerDataText.
std::optional<std::string> WorldSaveProfile::CheckPlayerDataText(std::string_view text) {
    std::string error;
    if (!engine::json::Deserialize<PlayerDataSave>(text, error, engine::json::Limits{}))
        return error.empty() ? std::string("not a save record") : error;
    return std::nullopt;
}

void WorldSaveProfile::LoadNewPlayerData() {
    _world().LoadNewPlayerData();
}
void WorldSaveProfile::DailyCheck() {
    _world().DailyCheck();
}
void WorldSaveProfile::WeeklyReset() {
    _world().WeeklyReset();
}
engine::LocalDateTime WorldSaveProfile::SavesUpDateTime() const {
    return _world().SavesUpDateTime();
}
void WorldSaveProfile::SetSavesUpDateTime(const engine::LocalDateTime& date) {
    _world().SetSavesUpDateTime(date);
}
