#include "engine/http/HttpRequest.h"

#include "engine/http/HttpExchange.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

HttpCompletion::~HttpCompletion() {
    if (_waiter)
        std::erase(_request->_waiters, this);
}

bool HttpCompletion::await_ready() const {
    return _request->IsDone();
}

void HttpCompletion::await_suspend(std::coroutine_handle<> waiter) {
    _waiter = waiter;
    _request->_waiters.push_back(this);
}

HttpRequest::~HttpRequest() {
    // Nobody can read the result any more: stop the transfer.
    if (_exchange)
        _exchange->Cancel();
}

void HttpRequest::Release() {
    _released = true;
    if (_exchange)
        _exchange->Cancel();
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
    // A resumed coroutine may destroy other waiters (they unregister), so take them one at a time.
    auto self = shared_from_this();
    while (!_waiters.empty()) {
        HttpCompletion* next = _waiters.front();
        _waiters.erase(_waiters.begin());
        auto waiter = std::exchange(next->_waiter, {});
        waiter.resume();
    }
}

} // namespace engine
