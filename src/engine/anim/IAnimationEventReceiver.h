#pragma once

#include <string_view>

namespace engine {

// A component that takes an animator's end events by method name: an animator whose state ends with
// endEvent "OnAnimationEnd" calls OnAnimationEvent("OnAnimationEnd") on every component of its object that
// implements this. Return true when the name is one of yours. The handler may destroy or deactivate the
// object.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view method) = 0;
    // Called shortly before an end event may come: asks the memory for what the handler will read
    // (addresses only; nothing is changed or read through). None by default.
    virtual void PrefetchEndEvent() const {}
};

} // namespace engine
