#pragma once

#include <filesystem>
#include <functional>

namespace engine {
class GameObject;
class IClock;
class IFileStore;
class DiskWorker;
class IHttpClient;
} // namespace engine
namespace sdk {
class ICloudSaveKit;
class IBackendKit;
class IPermissions;
} // namespace sdk

class GameSaves;

// What the game's save service runs on; everything here outlives the game scene.
struct GameSavesPlatform {
    sdk::ICloudSaveKit& cloud;
    sdk::IBackendKit& backend;
    sdk::IPermissions& permissions;
    engine::IHttpClient& http;
    engine::IFileStore& files;
    const engine::IClock& clock;
    std::filesystem::path dataDir;      // the persistent-data folder; the local save is "save.json" in it
    engine::DiskWorker* disk = nullptr; // the disk thread shared with the cloud kit; none: the frame thread
};

// Adds the save service to the game scene's object: the game root's World, the platform's kits, and the
// backend user, announcements and tips through the game root.
GameSaves& AddGameSaves(engine::GameObject& object, const GameSavesPlatform& platform);

// Start-up steps 9 and 10: Init, the loaded listener (kept for the service's life), then the pull.
void StartGameSaves(GameSaves& saves, std::function<void()> onGameSaveLoaded);
