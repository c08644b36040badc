#pragma once

#include "engine/app/App.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// The window's application calls: links open in the desktop's browser through xdg-open (started directly,
// no shell; only links App::OpenUrl already accepted reach it), and the screen saver is held off while the
// game asks the screen never to sleep.
class SdlAppPlatform final : public IAppPlatform {
public:
    SdlAppPlatform() = default;
    ~SdlAppPlatform() override;
    SdlAppPlatform(const SdlAppPlatform&) = delete;
    SdlAppPlatform& operator=(const SdlAppPlatform&) = delete;

    void OpenUrl(const std::string& url) override;
    void ApplySleepTimeout(int timeout) override;

private:
    void Reap();
    std::vector<pid_t> _children;
};

// The link as it may be logged: without its query and fragment, which can carry keys.
std::string LinkForLog(const std::string& url);

} // namespace engine
