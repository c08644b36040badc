#include "engine/http/HttpRequest.h"

#include "engine/http/HttpExchange.h"
#include "engine/log/Log.h"

#include <utility>

namespace engine {

HttpRequest::~HttpRequest() {
    // Nobody can read the result any more: stop the transfer.
    if (_exchange)
        _exchange->Cancel();
}

void HttpRequest::Release() {
    _released = true;
    if (_exchange)
        _exchange->Cancel();
    _waiters.clear(); // their tasks are cancelled
}

void HttpRequest::SetLogName(std::string_view name) {
    _what = _what.substr(0, _what.find(' ')) + " " + std::string(name);
}

void HttpRequest::Deliver(int status, std::string body, std::string error) {
    if (_released || _done)
        return;
    _done = true;
    _status = status;
    _body = std::move(body);
    _error = std::move(error);
    if (!_error.empty())
        Log::Warning(_what + " failed: " + _error);
    // Awaiters resume through the dispatcher, never inside this call.
    for (auto& waiter : std::exchange(_waiters, {}))
        waiter.SetValue();
}

Task<> HttpRequest::Completed() {
    Promise<> promise;
    if (_done)
        promise.SetValue();
    else
        _waiters.push_back(promise);
    return promise.GetTask();
}

} // namespace engine
