/*
 * Fills the empty menu calls with stubs that log a warning, so callers can invoke any of them
 * without testing it first.
 */
#include "ui/MenuActions.h"

#include "engine/log/Log.h"

namespace {

void NotWired(const char* name) {
    engine::Log::Warning(std::string("MenuActions: ") + name + " is not wired yet");
}

} // namespace

MenuActions MenuActions::WithFallbacks() const {
    // Works on a copy: the original keeps its empty calls, and calls already set are left alone.
    MenuActions a = *this;
    if (!a.setStageType)
        a.setStageType = [](int) { NotWired("setStageType"); };
    if (!a.startWar)
        a.startWar = [](int, std::function<void()>) { NotWired("startWar"); };
    if (!a.skipWar)
        a.skipWar = [](int, bool) { NotWired("skipWar"); };
    if (!a.playRewardVideoAd)
        a.playRewardVideoAd = [](int) { NotWired("playRewardVideoAd"); };
    if (!a.openCDKey)
        a.openCDKey = [](const std::string&) { NotWired("openCDKey"); };
    if (!a.chatGroupLink)
        a.chatGroupLink = [] {
            // The caller needs a string back, and "" already means that there is no link.
            NotWired("chatGroupLink");
            return std::string();
        };
    return a;
}
