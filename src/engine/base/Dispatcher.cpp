/*
 * Queues callbacks under a mutex and runs them from Drain without holding it, so a running item
 * can post again without deadlocking. Drain takes the whole queue as its batch, runs what is due
 * and puts delayed items back in front.
 */
#include "engine/base/Dispatcher.h"

#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"

#include <exception>

namespace engine {

void Dispatcher::Post(std::function<void()> fn) {
    // The ambient lifetime is read here, at the post, not when the item runs.
    Post(std::move(fn), CoroutineScheduler::AmbientLife());
}

void Dispatcher::PostAfterFrames(int frames, std::function<void()> fn) {
    PostAfterFrames(frames, std::move(fn), CoroutineScheduler::AmbientLife());
}

void Dispatcher::Post(std::function<void()> fn, Lifetime life) {
    PostAfterFrames(1, std::move(fn), std::move(life));
}

void Dispatcher::PostAfterFrames(int frames, std::function<void()> fn, Lifetime life) {
    std::lock_guard lock(_mutex);
    // Drain counts down before it tests, so 1 runs at the next drain, while 3 is put back twice
    // and runs at the third.
    _queue.push_back(Item{std::move(fn), std::move(life), frames < 1 ? 1 : frames});
}

int Dispatcher::Drain() {
    {
        std::lock_guard lock(_mutex);
        if (_queue.empty())
            return 0; // a frame with nothing posted makes no queues
    }
    std::deque<Item> batch;
    {
        std::lock_guard lock(_mutex);
        batch.swap(_queue);
    }
    std::deque<Item> later;
    int ran = 0;
    for (auto& item : batch) {
        if (--item.drainsLeft > 0) {
            later.push_back(std::move(item));
            continue;
        }
        // Checked just before the call, so an earlier item of the same batch can still cancel this
        // one.
        if (!item.life.Alive())
            continue;
        ++ran;
        try {
            item.fn();
        } catch (...) {
            Log::Exception("Dispatcher item", std::current_exception());
        }
    }
    if (!later.empty()) {
        // Delayed items keep their place ahead of what was posted during this drain.
        std::lock_guard lock(_mutex);
        // Backwards, because push_front reverses: A, B is pushed as B, then A.
        for (auto it = later.rbegin(); it != later.rend(); ++it)
            _queue.push_front(std::move(*it));
    }
    return ran;
}

int Dispatcher::Pending() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_queue.size());
}

} // namespace engine
