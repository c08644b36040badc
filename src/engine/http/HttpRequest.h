#pragma once

#include "engine/http/HttpCall.h"
#include "engine/routine/Task.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
class HttpExchange;
}

// One HTTP exchange as the caller sees it. Everything here runs on the frame thread; the result arrives
// through the client's poster, never inside the call that made the request. Poll IsDone() from a routine
// or `co_await request->Completed()` in a task.
class HttpRequest {
public:
    // `what` is "<METHOD> <scheme>://<host>", the only part of the request ever logged.
    explicit HttpRequest(std::string what) : _what(std::move(what)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    bool IsDone() const { return _done; }
    // Done, the transport worked, the status is 2xx and the body passed its checks.
    bool Succeeded() const { return _done && _error.empty(); }
    int Status() const { return _status; }              // 0 when no HTTP status arrived
    const std::string& Error() const { return _error; } // "" on success; e.g. "timeout", "HTTP 404"
    const std::string& Body() const { return _body; }   // valid UTF-8 within the cap; "" on a body fault
    const std::string& What() const { return _what; }
    // Names the request as "<METHOD> <name>" in the failure warning instead of its origin, for a service
    // whose address is itself a setting that must stay out of the log. Call it before the result arrives.
    void SetLogName(std::string_view name);

    // Finishes when the request is done (at once if it is), whatever the outcome; read the result from the
    // request. A released or destroyed request cancels it (the awaiter gets OperationCancelled).
    Task<> Completed();
    // Cancels a running request: no completion is delivered afterwards. Harmless when done or repeated.
    void Release();

private:
    friend class detail::HttpExchange;
    void Deliver(int status, std::string body, std::string error);

    std::string _what;
    std::shared_ptr<detail::HttpExchange> _exchange;
    std::vector<Promise<>> _waiters;
    std::string _body;
    std::string _error;
    int _status = 0;
    bool _done = false;
    bool _released = false;
};

} // namespace engine
