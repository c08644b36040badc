#pragma once

#include "engine/base/FrameSystem.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Which orientations the screen may turn to by itself.
struct AutoRotation {
    bool portrait = true;
    bool portraitUpsideDown = false;
    bool landscapeLeft = false;
    bool landscapeRight = false;
    friend bool operator==(const AutoRotation&, const AutoRotation&) = default;
};

// What a window backend does with the application calls; the headless run has none and only records.
class IAppPlatform {
public:
    virtual ~IAppPlatform() = default;
    virtual void OpenUrl(const std::string& url) = 0; // an http(s) link, already checked
    virtual void ApplySleepTimeout(int timeout) = 0;  // called on a change only
};

// Screen settings and application calls, reached through Engine::FindSystem (App::Of). Every call is
// recorded so tests and scripted runs can read it. Frame thread only, except IsMainThread.
class App final : public IFrameSystem {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemDefault = -2; // any value other than -1 means the system's own timeout

    // Takes the calling thread as the main thread.
    explicit App(std::filesystem::path dataDir = {});
    ~App() override;

    // The engine's App, added to the Present phase on first use.
    static App& Of(Engine& engine);
    void SetPlatform(std::unique_ptr<IAppPlatform> platform) { _platform = std::move(platform); }
    void Run(Engine&) override {}

    // A request: the main loop ends after the current frame.
    void Quit();
    bool QuitRequested() const { return _quit; }

    // Opens an http or https link (case-insensitive scheme, a host, no spaces or control characters, no
    // user part, at most 2048 bytes); anything else (file:, javascript:, ...) is refused with a warning and
    // false. The link itself is never logged.
    bool OpenUrl(std::string_view url);
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    static bool IsWebUrl(std::string_view url);

    // Set every frame by the game: cheap, and only a change is recorded and passed on.
    void SetSleepTimeout(int timeout);
    int SleepTimeout() const { return _sleepTimeout; }
    const std::vector<int>& SleepTimeoutChanges() const { return _sleepTimeoutChanges; }

    // The game is portrait only: another orientation, or auto-rotation to one, is refused with a warning.
    void SetOrientation(ScreenOrientation orientation);
    ScreenOrientation Orientation() const { return _orientation; }
    void SetAutoRotation(AutoRotation rotation);
    AutoRotation GetAutoRotation() const { return _autoRotation; }

    // Runtime permissions: always granted here; requests are recorded.
    bool IsGranted(std::string_view permission) const;
    bool Request(std::string_view permission);
    const std::vector<std::string>& PermissionRequests() const { return _permissionRequests; }

    std::thread::id MainThreadId() const { return _mainThread; }
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

    // The persistent-data folder (resolved and made by the composition root).
    const std::filesystem::path& DataDir() const { return _dataDir; }

private:
    std::filesystem::path _dataDir;
    std::thread::id _mainThread;
    std::unique_ptr<IAppPlatform> _platform;
    bool _quit = false;
    std::vector<std::string> _openedUrls;
    int _sleepTimeout = kSystemDefault;
    std::vector<int> _sleepTimeoutChanges;
    ScreenOrientation _orientation = ScreenOrientation::Portrait;
    AutoRotation _autoRotation;
    std::vector<std::string> _permissionRequests;
};

// Runs frames until App::Quit was requested (checked before each frame) or maxFrames frames ran (a negative
// maxFrames: no limit). Returns the frames run.
int RunUntilQuit(Engine& engine, int maxFrames);

} // namespace engine
