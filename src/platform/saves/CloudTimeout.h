#pragma once

#include "engine/base/Lifetime.h"
#include "engine/routine/Task.h"
#include "engine/routine/Wait.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

// A cloud call that did not answer in time; the failure path runs as for a failed call.
class CloudTimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace cloud_timeout_detail {

template <class T> struct Race { engine::Promise<T> result; };

template <class T> engine::Task<void> Forward(engine::Task<T> call, std::shared_ptr<Race<T>> race) {
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await call;
            if (!race->result.IsDone())
                race->result.SetValue();
        } else {
            T value = co_await call;
            if (!race->result.IsDone())
                race->result.SetValue(std::move(value));
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error && !race->result.IsDone())
        race->result.SetError(error);
}

template <class T>
engine::Task<void> Watch(double seconds, std::function<double()> clock, std::string what,
                         std::shared_ptr<Race<T>> race) {
    const double start = clock();
    while (!race->result.IsDone() && clock() - start < seconds)
        co_await engine::NextFrame{};
    if (!race->result.IsDone())
        race->result.SetError(std::make_exception_ptr(CloudTimeoutError(
            what + " did not answer within " + std::to_string(static_cast<int>(seconds)) + " s")));
}

} // namespace cloud_timeout_detail

// The call's result, or a CloudTimeoutError once `seconds` on `clock` have passed without an answer
// (whichever comes first; a late answer is dropped). Both sides end with `life`; when it ends first, the
// task ends cancelled.
template <class T>
engine::Task<T> WithTimeout(engine::Task<T> call, double seconds, std::function<double()> clock,
                            std::string what, engine::Lifetime life) {
    using namespace cloud_timeout_detail;
    auto race = std::make_shared<Race<T>>();
    engine::Task<T> answer = race->result.GetTask();
    engine::Detach(Forward<T>(std::move(call), race), life, what);
    if (!race->result.IsDone())
        engine::Detach(Watch<T>(seconds, std::move(clock), what, race), life, what);
    return answer;
}
