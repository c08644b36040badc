/*
 * Routes text events by name. Registering puts a handler in the name's channel and files its
 * subscription under a numeric key; a send parses the payload once and raises the channel with it.
 * The table of registrations owns the subscriptions, so erasing an entry there is what detaches a
 * handler.
 */
#include "core/messaging/MessagingManager.h"

#include "engine/log/Log.h"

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
    // The map's transparent comparison lets a string_view be looked up directly; a std::string is
    // built only for a new name.
    auto found = _eventMap.find(eventName);
    if (found == _eventMap.end())
        found = _eventMap.emplace(std::string(eventName), Channel{}).first;
    SweepEnded();
    const std::uint64_t key = _nextKey++;
    // The owner is passed on first and moved into the table only afterwards, because both the
    // channel and the registration need it.
    engine::Subscription subscription = found->second.Subscribe(owner, std::move(handler));
    _registrations.emplace(key, Registration{std::move(owner), std::move(subscription)});
    return EventKey{key};
}

void MessagingManager::SweepEnded() {
    if (_registrations.size() < _sweepAt)
        return;
    std::erase_if(_registrations, [](const auto& entry) { return !entry.second.owner.Alive(); });
    // With 100 survivors the next sweep waits for 264 entries, which spreads the cost of a full
    // scan over many registrations.
    _sweepAt = 2 * _registrations.size() + 64;
}

bool MessagingManager::RemoveEvent(EventKey key) {
    // Keys are handed out from 1, so a default EventKey (0) finds nothing here.
    auto found = _registrations.find(key.value);
    if (found == _registrations.end())
        return false;
    // An owner that ended has already dropped its handler.
    const bool active = found->second.subscription.Active() && found->second.owner.Alive();
    _registrations.erase(found); // the subscription removes the handler
    return active;
}

void MessagingManager::Send(std::string_view eventName, const std::string& text) {
    auto channel = _eventMap.find(eventName);
    if (channel == _eventMap.end()) {
        engine::Log::Warning(std::string(eventName) + " 没有注册事件!");
        return;
    }
    const AOT::Utls::ObjectBag bag(text); // read-only: one parse serves every handler
    channel->second.Raise(bag);
}

} // namespace AOT::Core::Systems::Messaging
