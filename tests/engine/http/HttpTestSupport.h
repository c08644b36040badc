#pragma once

#include "engine/http/HttpCall.h"
#include "engine/http/HttpRequest.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace engine::httptest {

// A stand-in for the frame dispatcher: posts from any thread, drained by hand on the test thread.
class PostQueue {
public:
    HttpPoster Poster() {
        return [this](std::function<void()> work) {
            std::lock_guard lock(_mutex);
            _items.push_back(std::move(work));
            _posted.notify_all();
        };
    }

    // Runs what was queued before the call, like one frame; work posted meanwhile waits for the next.
    int Drain() {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard lock(_mutex);
            now.swap(_items);
        }
        for (auto& work : now)
            work();
        return static_cast<int>(now.size());
    }

    bool WaitForPost(std::chrono::milliseconds limit) {
        std::unique_lock lock(_mutex);
        return _posted.wait_for(lock, limit, [this] { return !_items.empty(); });
    }

    // Drains frame by frame until `done` holds; false if it still does not after `limit` (a hang guard).
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            WaitForPost(std::chrono::milliseconds(20));
            Drain();
        }
        return true;
    }
    bool RunUntilDone(const HttpRequest& request) {
        return RunUntil([&] { return request.IsDone(); });
    }

private:
    std::mutex _mutex;
    std::condition_variable _posted;
    std::deque<std::function<void()>> _items;
};

} // namespace engine::httptest
