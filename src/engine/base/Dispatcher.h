#pragma once

#include "engine/base/Lifetime.h"

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// The frame dispatcher: work handed to the frame thread. Post may be called from any thread; everything
// else runs on the frame thread. Items run in FIFO order at the next drain (once per frame, at its start);
// items posted during a drain run at the next one. An item whose lifetime has ended is dropped; an item's
// exception is logged and the next item still runs.
class Dispatcher {
public:
    void Post(std::function<void()> fn, Lifetime life = {});
    // Runs at the n-th drain from now (n <= 1 is the next drain, like Post).
    void PostAfterFrames(int frames, std::function<void()> fn, Lifetime life = {});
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
