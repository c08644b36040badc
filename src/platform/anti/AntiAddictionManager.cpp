/*
 * Passes the compliance kit's result codes on to the rest of the game. Init registers the result
 * callback, StartAntiAddiction begins a player's check, and AntiAddictionCallback sorts each code
 * into a pass, a return to the login scene or a call to the restriction listeners. Results other
 * than a pass then end in a failure notice.
 */
#include "platform/anti/AntiAddictionManager.h"

#include "engine/log/Log.h"
#include "engine/util/Text.h"
#include "platform/login/PlatformSession.h"
#include "sdk/account/IAccountKit.h"
#include "sdk/compliance/IComplianceKit.h"

#include <algorithm>
#include <stdexcept>

AntiAddictionManager::AntiAddictionManager(Services services) : _services(std::move(services)) {
    // Refused at construction, because otherwise the gap would show only when a code that returns
    // to login arrives.
    if (!_services.loadScene)
        throw std::invalid_argument("AntiAddictionManager needs a scene loader");
}

AntiAddictionManager& AntiAddictionManager::Instance() {
    return PlatformSession::Current().Anti();
}

engine::Event<bool, std::string>& AntiAddictionManager::OnAntiAddictionCallback() {
    return Instance().Notice();
}

void AntiAddictionManager::Init() {
    if (hasInit)
        return;
    sdk::ComplianceConfig config{
        .gameId = _services.clientId, .showSwitchAccount = true, .useAgeRange = false};
    // The kit may call after the manager is gone, so the lambda carries a life token and checks it
    // before touching this.
    _services.kit.Init(config, [this, life = _life.Token()](int code, const std::string& message) {
        if (life.Alive())
            AntiAddictionCallback(code, message);
    });
    // Set only after the kit's Init returns; if that throws, a later call tries again.
    hasInit = true;
}

void AntiAddictionManager::StartAntiAddiction(const std::string& userIdentifier) {
    // hasInit is not checked here. Init has to come first, as it registers the callback that
    // receives the result.
    _services.kit.Start(userIdentifier);
}

AntiAddictionManager::ListenerToken AntiAddictionManager::RegisterListener(std::function<void(int)> action) {
    engine::Log::Info("register anit ui");
    // Tokens are not reused: after 1 and 2 are issued and 1 is removed, the next is 3, so a stale
    // token cannot remove someone else's listener.
    const ListenerToken token = _nextToken++;
    restrictActionList.emplace_back(token, std::move(action));
    return token;
}

void AntiAddictionManager::UnRegisterListener(ListenerToken token) {
    engine::Log::Info("移除监听");
    const auto found = std::find_if(restrictActionList.begin(), restrictActionList.end(),
                                    [token](const auto& entry) { return entry.first == token; });
    if (found != restrictActionList.end())
        restrictActionList.erase(found);
}

void AntiAddictionManager::Exit() {
    _services.kit.Exit();
}

void AntiAddictionManager::CallListeners(int type, bool logEach) {
    // A snapshot: a listener may register or remove listeners; a throwing one stops the rest and the notice.
    const auto listeners = restrictActionList;
    for (const auto& [token, action] : listeners) {
        if (logEach)
            engine::Log::Info("show anit ui");
        action(type);
    }
}

void AntiAddictionManager::Notify(bool passed, const std::string& text) {
    if (_notice.Count() > 0)
        _notice.Raise(passed, text);
}

void AntiAddictionManager::AntiAddictionCallback(int code, const std::string& message) {
    const std::string failure = engine::Log::Format("{0} {1}！", message, code);
    switch (code) {
    case 500:
        engine::Log::Info("开始游戏");
        Notify(true, "防沉迷通过！");
        // Returns early to skip the failure notice below, which the other codes reach, unlisted
        // ones included.
        return;
    case 1000:
    case 1001:
    case 9002:
        _services.account.Logout();
        _services.loadScene("Login");
        break;
    case 1100:
        CallListeners(EVENT_TYPE_AGE_RESTRICT, true);
        break;
    case 1200:
        CallListeners(EVENT_TYPE_NETWORK_ERROR, false);
        break;
    default:
        engine::Log::Info("其他可选回调");
        break;
    }
    Notify(false, failure);
}
