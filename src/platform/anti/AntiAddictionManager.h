#pragma once

#include "engine/base/Event.h"
#include "engine/base/Lifetime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {
class IAccountKit;
class IComplianceKit;
} // namespace sdk

// The game's one wrapper over the compliance kit for minors: initialises it once per process, starts the
// check for the signed-in player and turns the kit's result codes into the game's reactions. Process-long
// (PlatformSession owns it). Frame thread only.
class AntiAddictionManager {
public:
    static constexpr int EVENT_TYPE_AGE_RESTRICT = 1;
    static constexpr int EVENT_TYPE_NETWORK_ERROR = 2;
    using ListenerToken = std::uint64_t;

    struct Services {
        sdk::IComplianceKit& kit;                          // outlives the manager
        sdk::IAccountKit& account;                         // outlives the manager
        std::string clientId;                              // the kit's game id
        std::function<void(const std::string&)> loadScene; // loads a scene by name
    };

    explicit AntiAddictionManager(Services services);
    AntiAddictionManager(const AntiAddictionManager&) = delete;
    AntiAddictionManager& operator=(const AntiAddictionManager&) = delete;

    // The process's one instance (PlatformSession's); throws std::logic_error without a session.
    static AntiAddictionManager& Instance();
    // The pass-or-fail notice to the login scene: (passed, text).
    static engine::Event<bool, std::string>& OnAntiAddictionCallback();

    // Initialises the kit once per process; later calls return at once.
    void Init();
    void StartAntiAddiction(const std::string& userIdentifier);
    // Appends a restriction listener (logs "register anit ui"); the token removes it.
    ListenerToken RegisterListener(std::function<void(int)> action);
    // Removes the listener of the token (logs "移除监听"); an unknown token changes nothing.
    void UnRegisterListener(ListenerToken token);
    // The kit's result handler: the reaction of each code.
    void AntiAddictionCallback(int code, const std::string& message);
    // Closes the kit's check.
    void Exit();

    bool HasInit() const { return hasInit; }
    int ListenerCount() const { return static_cast<int>(restrictActionList.size()); }
    engine::Event<bool, std::string>& Notice() { return _notice; }

private:
    void CallListeners(int type, bool logEach);
    void Notify(bool passed, const std::string& text);

    Services _services;
    bool hasInit = false;
    std::vector<std::pair<ListenerToken, std::function<void(int)>>> restrictActionList;
    ListenerToken _nextToken = 1;
    engine::Event<bool, std::string> _notice;
    engine::LifetimeSource _life; // the kit's callback reaches the manager only while it lives
};
