#pragma once

#include "engine/http/HttpCall.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
class HttpRequest;
}

namespace engine::detail {

// The client's poster, closed when the client goes so late answers are dropped instead of posted.
class HttpOutbox {
public:
    explicit HttpOutbox(HttpPoster poster) : _poster(std::move(poster)) {}
    void Post(std::function<void()> work);
    void Close();
    bool IsOpen() const;

private:
    mutable std::mutex _mutex;
    HttpPoster _poster;
    bool _open = true;
};

// The shared state of one request between the frame thread (its HttpRequest) and whoever answers it
// (the transfer worker, an in-process route, the timeout). The first answer wins; later ones are ignored.
class HttpExchange {
public:
    using Clock = std::chrono::steady_clock;

    static std::pair<std::shared_ptr<HttpRequest>, std::shared_ptr<HttpExchange>>
    Create(std::shared_ptr<HttpOutbox> outbox, const HttpCall& call, Clock::time_point deadline);

    HttpExchange(std::shared_ptr<HttpOutbox> outbox, std::size_t maxBodyBytes, Clock::time_point deadline)
        : _outbox(std::move(outbox)), _maxBodyBytes(maxBodyBytes), _deadline(deadline) {}

    // Checks the body (cap, UTF-8) and status, then posts the result to the frame thread. Any thread.
    // Returns false when the exchange was already answered, cancelled or timed out.
    bool Finish(int status, std::string body, std::string error);
    bool Fail(std::string error) { return Finish(0, {}, std::move(error)); }
    void Cancel() { _cancelled = true; }
    bool Cancelled() const { return _cancelled; }
    // Answered, cancelled or its client gone: nothing more will be delivered.
    bool Over() const;
    Clock::time_point Deadline() const { return _deadline; }
    std::size_t MaxBodyBytes() const { return _maxBodyBytes; }
    // Posts work to the frame thread (dropped when the client is gone).
    void Post(std::function<void()> work) { _outbox->Post(std::move(work)); }

private:
    std::shared_ptr<HttpOutbox> _outbox;
    std::weak_ptr<HttpRequest> _request;
    const std::size_t _maxBodyBytes;
    const Clock::time_point _deadline;
    mutable std::mutex _mutex;
    bool _finished = false;
    std::atomic<bool> _cancelled = false;
};

} // namespace engine::detail
