#pragma once

#include "engine/util/Clock.h"
#include "platform/settings/PlatformSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class DiskWorker;
class Engine;
class HttpClient;
class IFileStore;
class IRandom;
class DiskFileStore;
class Random;
} // namespace engine
namespace sdk {
class Standin;
}

struct GameSavesPlatform;
class PlatformSession;

struct GameServicesSettings {
    // The persistent-data folder (save.json, standin/), already prepared.
    std::filesystem::path dataDir;
    // The root seed of the random service (engine::PickRootSeed).
    std::uint64_t seed = 0;
    // The wall clock; the system clock when left empty.
    std::unique_ptr<engine::IClock> clock;
    // The save's disk work (save.json, the cloud records' commits) on a thread of its own, so a transaction
    // never holds a frame; off, it runs on the frame thread, frame by frame (tests that count frames).
    bool diskThread = false;
};

// What every start of the game scene runs on, made once per process after the engine and kept across
// scene loads: the clock, the root random service, the file store, the HTTP client (results handed to the
// engine's dispatcher), the platform stand-in with its "standin://" routes, the platform session, the data
// folder, the physics layer table and the four shared objects of the game root.
// Throws (PlatformSettingsError, sdk::KitError, engine::FileError) when the platform settings are missing or
// malformed, or when the stand-in's folder, database or local account cannot be
// used.
class GameServices {
public:
    GameServices(engine::Engine& engine, GameServicesSettings settings);
    // Ends the active scene first (its objects hold on to these services), then the shared objects.
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    engine::Engine& Engine() { return _engine; }
    const engine::IClock& Clock() const { return *_clock; }
    engine::IRandom& Random();
    engine::IFileStore& Files();
    engine::HttpClient& Http() { return *_http; }
    sdk::Standin& Standin() { return *_standin; }
    // The process-long platform state: the kits, the settings, the compliance manager, the backend user.
    PlatformSession& Session() { return *_session; }
    const std::filesystem::path& DataDir() const { return _dataDir; }
    // The checked platform settings: GameDataRoot()/platform.json, overridden key by key by an optional
    // platform.json in the data folder (secrets inside: never log them).
    const PlatformSettings& Platform() const { return _platform; }

    // (object id, "nickname") of the login's backend user (PlatformSDK::BackendUser); ("", "") before one.
    std::pair<std::string, std::string> User() const;
    // What the game scene's save service runs on.
    GameSavesPlatform SavesPlatform();

private:
    engine::Engine& _engine;
    std::filesystem::path _dataDir;
    PlatformSettings _platform;
    std::unique_ptr<engine::IClock> _clock;
    std::unique_ptr<engine::Random> _random;
    std::unique_ptr<engine::DiskFileStore> _files;
    std::unique_ptr<engine::HttpClient> _http;
    std::unique_ptr<sdk::Standin> _standin;
    std::unique_ptr<PlatformSession> _session;
    // Last: it goes first, finishing the disk work already queued while the kits and files still exist.
    std::unique_ptr<engine::DiskWorker> _disk;
};
