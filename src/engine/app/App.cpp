/*
 * Keeps the application-level state of an engine (quit flag, sleep timeout, orientation, opened
 * links, permission requests) and drives the main loop. Link and sleep calls are checked or
 * compared first, then recorded, and then passed to the platform if one is set, so the records are
 * the same with or without it. Quit only raises a flag, which RunUntilQuit reads between frames.
 */
#include "engine/app/App.h"

#include "engine/base/Engine.h"
#include "engine/log/Log.h"
#include "engine/util/Text.h"

namespace engine {
namespace {
constexpr std::size_t kMaxUrlBytes = 2048;
} // namespace

App::App(std::filesystem::path dataDir)
    : _dataDir(std::move(dataDir)), _mainThread(std::this_thread::get_id()) {}

App::~App() = default;

App& App::Of(Engine& engine) {
    if (auto* app = engine.FindSystem<App>())
        return *app;
    return engine.AddSystem<App>(FramePhase::Present);
}

void App::Quit() {
    if (!_quit)
        Log::Info("Quit requested");
    _quit = true;
}

bool App::IsWebUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlBytes)
        return false;
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters in the test below; the cast keeps them allowed.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '\\')
            return false;
    }
    std::size_t rest = 0;
    if (AsciiStartsWithIgnoreCase(url, "https://"))
        rest = 8;
    else if (AsciiStartsWithIgnoreCase(url, "http://"))
        rest = 7;
    else
        return false;
    std::string_view authority = url.substr(rest);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string_view::npos || authority.front() == ':')
        return false;
    return true;
}

bool App::OpenUrl(std::string_view url) {
    if (!IsWebUrl(url)) {
        Log::Warning("OpenUrl refused a link that is not a plain http or https address");
        return false;
    }
    _openedUrls.emplace_back(url);
    if (_platform)
        _platform->OpenUrl(_openedUrls.back());
    return true;
}

void App::SetSleepTimeout(int timeout) {
    if (timeout == _sleepTimeout)
        return;
    _sleepTimeout = timeout;
    _sleepTimeoutChanges.push_back(timeout);
    if (_platform)
        _platform->ApplySleepTimeout(timeout);
}

void App::SetOrientation(ScreenOrientation orientation) {
    if (orientation != ScreenOrientation::Portrait) {
        Log::Warning("Screen orientation: only portrait is supported; the request is ignored");
        return;
    }
    _orientation = orientation;
}

void App::SetAutoRotation(AutoRotation rotation) {
    if (rotation.portraitUpsideDown || rotation.landscapeLeft || rotation.landscapeRight)
        Log::Warning("Screen auto-rotation: only portrait may be allowed; the other flags stay off");
    // The portrait flag is taken as given even when other flags were refused: portrait with
    // landscapeLeft stores portrait alone.
    _autoRotation = AutoRotation{rotation.portrait, false, false, false};
}

bool App::IsGranted(std::string_view permission) const {
    (void)permission;
    return true;
}

bool App::Request(std::string_view permission) {
    _permissionRequests.emplace_back(permission);
    return true;
}

int RunUntilQuit(Engine& engine, int maxFrames) {
    App& app = App::Of(engine);
    int frames = 0;
    // A Quit during Tick lets that frame finish and count. With maxFrames 0 no frame runs.
    while (!app.QuitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        engine.Tick();
        ++frames;
    }
    return frames;
}

} // namespace engine
