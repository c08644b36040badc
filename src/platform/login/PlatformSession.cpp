/*
 * Keeps one session reachable for the whole process: the constructor claims a global pointer,
 * Current() reads it and the destructor releases it. A second session can be built once the first
 * is destroyed.
 */
#include "platform/login/PlatformSession.h"

#include <stdexcept>

namespace {
PlatformSession* g_current = nullptr;
}

// `_services` is declared before `_anti`, so it is already filled when the manager's services are
// taken from it.
PlatformSession::PlatformSession(Services services)
    : _services(std::move(services)),
      _anti(AntiAddictionManager::Services{_services.compliance, _services.account,
                                           _services.settings.clientId, _services.loadScene}) {
    if (g_current)
        throw std::logic_error("a platform session already exists");
    g_current = this;
}

PlatformSession::~PlatformSession() {
    if (g_current == this)
        g_current = nullptr;
}

PlatformSession& PlatformSession::Current() {
    if (!g_current)
        throw std::logic_error("no platform session: the login scene, the compliance check and the backend "
                               "user need one");
    return *g_current;
}

bool PlatformSession::Exists() {
    return g_current != nullptr;
}
