/*
 * Hands links to the desktop's opener in child processes without waiting for them, and switches
 * the screen saver; OpenUrl first collects the children that have ended.
 */
#include "engine/backend/sdl/SdlAppPlatform.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

SdlAppPlatform::~SdlAppPlatform() {
    Reap();
}

void SdlAppPlatform::Reap() {
    // WNOHANG makes waitpid return 0 while a child still runs, so it stays listed; a finished
    // child or an error drops out.
    std::erase_if(_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void SdlAppPlatform::OpenUrl(const std::string& url) {
    Reap();
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The error number is the return value; errno is not used.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warning("Cannot open the link (xdg-open: " + std::string(std::strerror(error)) +
                     "); open it yourself: " + LinkForLog(url));
        return;
    }
    _children.push_back(pid);
}

void SdlAppPlatform::ApplySleepTimeout(int timeout) {
    if (timeout == App::kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

std::string LinkForLog(const std::string& url) {
    // Both page?key=1 and page#top are logged as page?...
    std::size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut) + "?...";
}

} // namespace engine
