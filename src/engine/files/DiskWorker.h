#pragma once

#include "engine/base/Dispatcher.h"
#include "engine/base/Lifetime.h"
#include "engine/routine/Task.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

// One thread for the slow disk work that must not hold up a frame (fsyncs, database commits). Jobs run one
// at a time in the order they were queued; each job's result comes back through the frame dispatcher, so
// its task completes on the frame thread at a later frame. Queue jobs from the frame thread only.
// Destroying the worker runs the jobs already queued (a write never stops half way), then joins; their
// completions are dropped.
class DiskWorker {
public:
    explicit DiskWorker(Dispatcher& dispatcher);
    ~DiskWorker();
    DiskWorker(const DiskWorker&) = delete;
    DiskWorker& operator=(const DiskWorker&) = delete;

    // Runs `job` on the worker after the jobs queued before it. The task gets its value or its exception.
    template <class T> Task<T> Run(std::function<T()> job) {
        auto pending = std::make_shared<Pending<T>>();
        Task<T> task = pending->promise.GetTask();
        Queue([this, pending, job = std::move(job)]() mutable {
            try {
                if constexpr (std::is_void_v<T>)
                    job();
                else
                    pending->value.emplace(job());
            } catch (...) {
                pending->error = std::current_exception();
            }
            // The promise is touched only on the frame thread, in the posted completion.
            _dispatcher.Post([pending] { pending->Complete(); }, _life);
        });
        return task;
    }

    // Blocks until every job queued so far has run (tests and benchmarks).
    void WaitIdle();

private:
    template <class T> struct Pending {
        Promise<T> promise;
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
        std::exception_ptr error;
        void Complete() {
            if (error)
                promise.SetError(error);
            else if constexpr (std::is_void_v<T>)
                promise.SetValue();
            else
                promise.SetValue(std::move(*value));
        }
    };

    void Queue(std::function<void()> job);
    void Loop();

    Dispatcher& _dispatcher;
    LifetimeSource _lifeSource;
    Lifetime _life; // taken on the frame thread; copied by the worker for its posts
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

} // namespace engine
