#pragma once

#include "sdk/standin/KitLog.h"
#include "sdk/standin/StandinControl.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Dispatcher;
class DiskWorker;
class IClock;
class IRandom;
} // namespace engine

namespace sdk {

inline constexpr std::string_view kDefaultLocalPlayerName = "本地玩家";

// Settings of the stand-in that a real platform would take from its own configuration.
struct StandinSettings {
    std::string localPlayerName{kDefaultLocalPlayerName}; // the local backend user's "nickname"
};

// What every stand-in kit shares: the engine's frame dispatcher, the injected clock and random service, the
// stand-in's own folder `<data>/standin/` (the only place it writes), the control table, the settings and the
// kits' log hook. Frame thread only.
class StandinContext {
public:
    // Creates `<dataDir>/standin/`; throws KitError when it cannot.
    StandinContext(engine::Dispatcher& dispatcher, const engine::IClock& clock, engine::IRandom& random,
                   const std::filesystem::path& dataDir, StandinSettings settings = {});
    ~StandinContext();
    StandinContext(const StandinContext&) = delete;
    StandinContext& operator=(const StandinContext&) = delete;

    engine::Dispatcher& GetDispatcher() const { return _dispatcher; }
    const engine::IClock& GetClock() const { return _clock; }
    // The stand-in's own stream, forked from the injected random service once, at construction, so the
    // kits' draws never shift the game's.
    engine::IRandom& GetRandom() const { return *_random; }
    StandinControl& Control() { return _control; }
    // The one thread for disk work (the cloud records' commits); none: the kits do it on the frame thread.
    engine::DiskWorker* Disk() const { return _disk; }
    void SetDisk(engine::DiskWorker* disk) { _disk = disk; }
    const StandinSettings& Settings() const { return _settings; }
    void SetSettings(StandinSettings settings) { _settings = std::move(settings); }
    const std::filesystem::path& Folder() const { return _folder; }

    // The kits' log lines go to the one hook (none installed: dropped).
    void SetLogHook(KitLogHook hook) { _logHook = std::move(hook); }
    void Emit(KitLogLevel level, std::string_view text) const;

private:
    engine::Dispatcher& _dispatcher;
    const engine::IClock& _clock;
    std::unique_ptr<engine::IRandom> _random;
    std::filesystem::path _folder;
    StandinControl _control;
    engine::DiskWorker* _disk = nullptr;
    StandinSettings _settings;
    KitLogHook _logHook;
};

} // namespace sdk
