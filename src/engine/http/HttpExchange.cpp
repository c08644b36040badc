/*
 * Carries one answer from any thread to the request on the frame thread. The request owns its
 * exchange while the exchange only watches the request, so dropping the request destroys it and
 * cancels the exchange. Finish lets one answer through, judges it and posts the delivery.
 */
#include "engine/http/HttpExchange.h"

#include "engine/http/HttpRequest.h"
#include "engine/http/HttpText.h"
#include "engine/util/NumberText.h"
#include "engine/util/Text.h"

namespace engine::detail {

void HttpOutbox::Post(std::function<void()> work) {
    // The lock is held during the poster call, so Close cannot return in the middle of a post. The
    // poster must not call back into this outbox, as the mutex is not recursive.
    std::lock_guard lock(_mutex);
    if (_open)
        _poster(std::move(work));
}

void HttpOutbox::Close() {
    std::lock_guard lock(_mutex);
    _open = false;
}

bool HttpOutbox::IsOpen() const {
    std::lock_guard lock(_mutex);
    return _open;
}

std::pair<std::shared_ptr<HttpRequest>, std::shared_ptr<HttpExchange>>
HttpExchange::Create(std::shared_ptr<HttpOutbox> outbox, const HttpCall& call, Clock::time_point deadline) {
    auto request = std::make_shared<HttpRequest>(call.method + " " + UrlOrigin(call.url));
    auto exchange = std::make_shared<HttpExchange>(std::move(outbox), call.options.maxBodyBytes, deadline);
    exchange->_request = request;
    request->_exchange = exchange;
    return {std::move(request), std::move(exchange)};
}

bool HttpExchange::Finish(int status, std::string body, std::string error) {
    {
        std::lock_guard lock(_mutex);
        if (_finished || _cancelled)
            return false;
        _finished = true;
    }
    // The first fault found wins: a 404 with an oversized body reports "body too large". A body
    // exactly at the cap passes.
    if (!error.empty()) {
        body.clear();
    } else if (body.size() > _maxBodyBytes) {
        error = "body too large";
        body.clear();
    } else if (!IsValidUtf8(body)) {
        error = "invalid UTF-8";
        body.clear();
    } else if (status < 200 || status > 299) {
        error = "HTTP " + FormatInt(status); // the body stays readable: error replies often explain
    }
    _outbox->Post([request = _request, status, body = std::move(body), error = std::move(error)]() mutable {
        if (auto alive = request.lock())
            alive->Deliver(status, std::move(body), std::move(error));
    });
    return true;
}

bool HttpExchange::Over() const {
    {
        std::lock_guard lock(_mutex);
        if (_finished || _cancelled)
            return true;
    }
    return !_outbox->IsOpen();
}

} // namespace engine::detail
