#pragma once

#include "engine/base/Dispatcher.h"
#include "engine/base/Lifetime.h"
#include "engine/files/DiskWorker.h"
#include "engine/routine/Task.h"
#include "sdk/standin/KitError.h"
#include "sdk/standin/StandinControl.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace sdk {

// Answers a kit's asynchronous calls on a later frame through the frame dispatcher, never inside the call.
// Answers still pending when the kit goes are dropped, and their tasks end cancelled.
class KitAsync {
public:
    // `onFailure(level, op, error)` hears of every call that fails (injected or not), when it fails: at the
    // KitError's level, or at Error for any other exception.
    using FailureReporter =
        std::function<void(KitLogLevel level, std::string_view op, std::string_view error)>;

    KitAsync(engine::Dispatcher& dispatcher, FailureReporter onFailure)
        : _dispatcher(dispatcher), _onFailure(std::move(onFailure)) {}
    KitAsync(const KitAsync&) = delete;
    KitAsync& operator=(const KitAsync&) = delete;

    // Ends as `plan` says: after plan.frames drains with the value of `work` (run then; its exception fails
    // the task), or with a KitError of plan.error, or never.
    template <class T>
    engine::Task<T> Run(std::string_view op, const CallPlan& plan, std::function<T()> work) {
        engine::Promise<T> promise;
        if (plan.hang) {
            _hung.push_back(std::make_shared<engine::Promise<T>>(promise));
            return promise.GetTask();
        }
        _dispatcher.PostAfterFrames(
            plan.frames,
            [this, op = std::string(op), promise, work = std::move(work), error = plan.error]() mutable {
                try {
                    if (error)
                        throw KitError(*error);
                    if constexpr (std::is_void_v<T>) {
                        work();
                        promise.SetValue();
                    } else {
                        promise.SetValue(work());
                    }
                } catch (const KitError& e) {
                    Report(e.Level(), op, e.what());
                    promise.SetError(std::current_exception());
                } catch (const std::exception& e) {
                    Report(KitLogLevel::Error, op, e.what());
                    promise.SetError(std::current_exception());
                } catch (...) {
                    Report(KitLogLevel::Error, op, "unknown error");
                    promise.SetError(std::current_exception());
                }
            },
            _life.Token());
        return promise.GetTask();
    }

    // As Run, with `work` done on the disk worker (after the jobs queued before it) instead of the frame
    // thread; the answer still waits for the latency. Without a worker, or for a fault, the same as Run.
    template <class T>
    engine::Task<T> RunOnDisk(engine::DiskWorker* disk, std::string_view op, const CallPlan& plan,
                              std::function<T()> work) {
        if (!disk || plan.hang || plan.error)
            return Run<T>(op, plan, std::move(work));
        auto answer = std::make_shared<DiskAnswer<T>>();
        answer->op = std::string(op);
        engine::Task<T> task = answer->promise.GetTask();
        engine::Detach(AwaitDisk<T>(this, disk->Run<T>(std::move(work)), answer), _life.Token(), answer->op);
        _dispatcher.PostAfterFrames(
            plan.frames,
            [this, answer] {
                answer->due = true;
                Deliver(*answer);
            },
            _life.Token());
        return task;
    }

    // Runs `work` after `frames` drains unless the kit has gone by then.
    void Later(int frames, std::function<void()> work) {
        _dispatcher.PostAfterFrames(frames, std::move(work), _life.Token());
    }
    engine::Lifetime Life() const { return _life.Token(); }

private:
    template <class T> struct DiskAnswer {
        engine::Promise<T> promise;
        std::string op;
        bool due = false;
        bool ready = false;
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
        std::exception_ptr error;
    };

    template <class T>
    static engine::Task<void> AwaitDisk(KitAsync* self, engine::Task<T> job,
                                        std::shared_ptr<DiskAnswer<T>> answer) {
        try {
            if constexpr (std::is_void_v<T>)
                co_await job;
            else
                answer->value.emplace(co_await job);
        } catch (...) {
            answer->error = std::current_exception();
        }
        answer->ready = true;
        self->Deliver(*answer);
    }

    // Completes the call once its latency has passed and its disk work is done.
    template <class T> void Deliver(DiskAnswer<T>& answer) {
        if (!answer.due || !answer.ready || answer.promise.IsDone())
            return;
        if (answer.error) {
            try {
                std::rethrow_exception(answer.error);
            } catch (const KitError& e) {
                Report(e.Level(), answer.op, e.what());
            } catch (const std::exception& e) {
                Report(KitLogLevel::Error, answer.op, e.what());
            } catch (...) {
                Report(KitLogLevel::Error, answer.op, "unknown error");
            }
            answer.promise.SetError(answer.error);
        } else if constexpr (std::is_void_v<T>) {
            answer.promise.SetValue();
        } else {
            answer.promise.SetValue(std::move(*answer.value));
        }
    }

    void Report(KitLogLevel level, std::string_view op, std::string_view error) const {
        if (_onFailure)
            _onFailure(level, op, error);
    }

    engine::Dispatcher& _dispatcher;
    FailureReporter _onFailure;
    engine::LifetimeSource _life;
    std::vector<std::shared_ptr<void>> _hung; // promises that never complete, kept so they are not cancelled
};

} // namespace sdk
