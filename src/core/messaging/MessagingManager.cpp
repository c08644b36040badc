#include "core/messaging/MessagingManager.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <stdexcept>

namespace AOT::Core::Systems::Messaging {

MessagingManager::MessagingManager() = default;
MessagingManager::~MessagingManager() = default;

EventKey MessagingManager::RegEvent(std::string_view eventName, EventHandler handler) {
    return Add(eventName, engine::Lifetime{}, std::move(handler));
}

EventKey MessagingManager::RegEvent(std::string_view eventName, engine::Lifetime owner,
                                    EventHandler handler) {
    return Add(eventName, std::move(owner), std::move(handler));
}

EventKey MessagingManager::Add(std::string_view eventName, engine::Lifetime owner, EventHandler handler) {
    if (!handler)
        throw std::invalid_argument("an empty handler for the event " + std::string(eventName));
    auto entry = std::make_shared<Entry>();
    entry->key = _nextKey++;
    entry->owner = std::move(owner);
    entry->handler = std::move(handler);
    auto found = _eventMap.find(eventName);
    if (found == _eventMap.end())
        found = _eventMap.emplace(std::string(eventName), Handlers{}).first;
    found->second.push_back(entry);
    _keyNames.emplace(entry->key, found->first);
    return EventKey{entry->key};
}

bool MessagingManager::RemoveEvent(EventKey key) {
    auto named = _keyNames.find(key.value);
    if (named == _keyNames.end())
        return false;
    auto channel = _eventMap.find(named->second);
    _keyNames.erase(named);
    if (channel == _eventMap.end())
        return false;
    Handlers& handlers = channel->second;
    auto it =
        std::find_if(handlers.begin(), handlers.end(), [&](const auto& e) { return e->key == key.value; });
    if (it == handlers.end())
        return false;
    (*it)->removed = true; // a send already walking its snapshot skips it
    handlers.erase(it);
    return true;
}

void MessagingManager::PruneEnded(Handlers& handlers) {
    auto ended = std::remove_if(handlers.begin(), handlers.end(), [&](const auto& e) {
        if (e->owner.Alive())
            return false;
        e->removed = true;
        _keyNames.erase(e->key);
        return true;
    });
    handlers.erase(ended, handlers.end());
}

void MessagingManager::Send(std::string_view eventName, const std::string& text) {
    auto channel = _eventMap.find(eventName);
    if (channel == _eventMap.end()) {
        engine::Log::Warning(std::string(eventName) + " 没有注册事件!");
        return;
    }
    PruneEnded(channel->second);
    // The snapshot keeps each entry alive while its handler runs, even if the handler removes itself.
    const Handlers snapshot = channel->second;
    const AOT::Utls::ObjectBag bag(text); // read-only: one parse serves every handler
    for (const auto& entry : snapshot) {
        if (entry->removed || !entry->owner.Alive())
            continue;
        entry->handler(bag);
    }
}

} // namespace AOT::Core::Systems::Messaging
