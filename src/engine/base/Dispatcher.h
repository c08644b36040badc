#pragma once

#include "engine/base/Lifetime.h"

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// The frame dispatcher: work handed to the frame thread. Post may be called from any thread; everything
// else runs on the frame thread. Items run in FIFO order at the next drain (once per frame, at its start);
// items posted during a drain run at the next one. An item whose lifetime has ended is dropped; an item's
// exception is logged and the next item still runs. Without a lifetime an item takes the ambient one (on the
// frame thread: the running coroutine's, a LifetimeScope's, e.g. a hook's component, else the scene's; on
// another thread none); pass Lifetime() for an item that must run whatever ends meanwhile.
class Dispatcher {
public:
    void Post(std::function<void()> fn);
    void Post(std::function<void()> fn, Lifetime life);
    // Runs at the n-th drain from now (n <= 1 is the next drain, like Post).
    void PostAfterFrames(int frames, std::function<void()> fn);
    void PostAfterFrames(int frames, std::function<void()> fn, Lifetime life);
    // Runs the items due now. Returns how many ran.
    int Drain();
    // Items waiting, including delayed ones.
    int Pending() const;

private:
    struct Item {
        std::function<void()> fn;
        Lifetime life;
        int drainsLeft;
    };
    mutable std::mutex _mutex;
    std::deque<Item> _queue;
};

} // namespace engine
