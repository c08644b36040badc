/*
 * Runs queued jobs one by one on a background thread. A single mutex guards the queue and both
 * flags; one condition wakes the thread for work or stopping, the other wakes callers waiting for
 * it to go idle.
 */
#include "engine/files/DiskWorker.h"

namespace engine {

DiskWorker::DiskWorker(Dispatcher& dispatcher)
    : _dispatcher(dispatcher), _life(_lifeSource.Token()), _thread([this] { Loop(); }) {}

DiskWorker::~DiskWorker() {
    _lifeSource.End(); // completions still to come are dropped
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

void DiskWorker::Queue(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void DiskWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void DiskWorker::Loop() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
        // Stopping counts only once the queue is empty, so remaining jobs run first.
        if (_jobs.empty()) {
            if (_stop)
                return;
            continue;
        }
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        lock.unlock();
        job();
        // Releases the job's captures outside the lock and before the worker counts as idle.
        job = nullptr;
        lock.lock();
        _busy = false;
        if (_jobs.empty())
            _idle.notify_all();
    }
}

} // namespace engine
