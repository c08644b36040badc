#pragma once

#include "core/messaging/ObjectBag.h"
#include "engine/base/Lifetime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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

// The event bus: a list of handlers per event name, called synchronously in registration order.
// A send walks the handlers registered when it starts: one registered during a send is first called by the
// next send, one removed during a send is not called any more. A handler's exception ends the send and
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
    struct Entry {
        std::uint64_t key = 0;
        engine::Lifetime owner;
        EventHandler handler;
        bool removed = false;
    };
    using Handlers = std::vector<std::shared_ptr<Entry>>;

    EventKey Add(std::string_view eventName, engine::Lifetime owner, EventHandler handler);
    void PruneEnded(Handlers& handlers);

    std::map<std::string, Handlers, std::less<>> _eventMap;
    std::unordered_map<std::uint64_t, std::string> _keyNames;
    std::uint64_t _nextKey = 1;
};

} // namespace AOT::Core::Systems::Messaging
