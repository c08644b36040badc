#pragma once

#include "engine/http/IHttpClient.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

namespace detail {
class CurlWorker;
class HttpExchange;
class HttpOutbox;
} // namespace detail

// The answering side of an in-process request. Copyable; may be kept and used later, from any thread.
class HttpResponder {
public:
    explicit HttpResponder(std::shared_ptr<detail::HttpExchange> exchange) : _exchange(std::move(exchange)) {}
    // The first answer counts; answers after it, after a timeout or after a release are dropped.
    void Reply(HttpReply reply) const;

private:
    std::shared_ptr<detail::HttpExchange> _exchange;
};

// Runs on the frame thread after the call that made the request has returned.
using HttpSchemeHandler = std::function<void(const HttpCall& call, HttpResponder responder)>;

struct HttpClientSettings {
    std::chrono::milliseconds timeout{15000}; // per request, on the monotonic clock (not game time)
};

// libcurl for http, https (certificates always checked) and file URLs, plus in-process routes for
// registered schemes. Redirects are followed only within the same scheme, host and port.
class HttpClient final : public IHttpClient {
public:
    explicit HttpClient(HttpPoster poster, HttpClientSettings settings = {});
    ~HttpClient() override; // running requests are dropped without a completion
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Routes "<scheme>://..." to an in-process handler (e.g. "standin").
    void RegisterScheme(std::string scheme, HttpSchemeHandler handler);
    // Serves one call with the given handler, under the same timeout, checks and delivery as any request.
    std::shared_ptr<HttpRequest> Answer(HttpCall call, HttpSchemeHandler handler);

    std::shared_ptr<HttpRequest> Send(HttpCall call) override;

private:
    std::shared_ptr<detail::HttpOutbox> _outbox;
    HttpClientSettings _settings;
    std::map<std::string, HttpSchemeHandler> _schemes;
    std::unique_ptr<detail::CurlWorker> _worker;
};

} // namespace engine
