#pragma once

#include "core/messaging/ObjectBag.h"
#include "engine/base/Event.h"
#include "engine/base/Lifetime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace AOT::Core::Systems::Messaging {

// Identifies one registration; removal is by key.
struct EventKey {
    std::uint64_t value = 0;
    bool operator==(const EventKey&) const = default;
};

using EventHandler = std::function<void(const AOT::Utls::ObjectBag&)>;

// The event bus: an engine::Event per event name, its handlers called synchronously in registration order
// with the text payload read once into a bag. One registered during a send is first called by the next
// outermost send, one removed during a send is not called any more. A handler's exception ends the send and
// reaches the sender. Sends may nest.
class MessagingManager {
public:
    MessagingManager();
    ~MessagingManager();
    MessagingManager(const MessagingManager&) = delete;
    MessagingManager& operator=(const MessagingManager&) = delete;

    EventKey RegEvent(std::string_view eventName, EventHandler handler);
    // The handler is skipped, and dropped, once the owner's life has ended.
    EventKey RegEvent(std::string_view eventName, engine::Lifetime owner, EventHandler handler);
    // False when the key is not (or no longer) registered. The name stays known.
    bool RemoveEvent(EventKey key);

    // Calls every handler of the name with its own bag of the text; warns when nothing was ever registered.
    void Send(std::string_view eventName, const std::string& text);

    template <class... Args> void SendEvent(std::string_view eventName, const Args&... args) {
        Send(eventName, AOT::Utls::ObjectBag::Serialize(args...));
    }

private:
    using Channel = engine::Event<const AOT::Utls::ObjectBag&>;
    struct Registration {
        engine::Lifetime owner;
        engine::Subscription subscription;
    };

    EventKey Add(std::string_view eventName, engine::Lifetime owner, EventHandler handler);
    // Forgets the registrations of owners that ended, once they have doubled since the last sweep.
    void SweepEnded();

    std::map<std::string, Channel, std::less<>> _eventMap;
    std::unordered_map<std::uint64_t, Registration> _registrations;
    std::uint64_t _nextKey = 1;
    std::size_t _sweepAt = 64;
};

} // namespace AOT::Core::Systems::Messaging
