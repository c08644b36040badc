/*
 * Turns an HttpCall into a request for the caller and an exchange for whoever answers it: the curl
 * worker for http, https and file, or a handler run through the poster. Both paths create that
 * pair before checking the call, so a refused call still yields a request that carries the error.
 * The client and its exchanges share one outbox, and closing it drops answers still on their way.
 */
#include "engine/http/HttpClient.h"

#include "engine/http/CurlWorker.h"
#include "engine/http/HttpExchange.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpText.h"
#include "engine/log/Log.h"

#include <exception>
#include <stdexcept>

namespace engine {
namespace {

// A header name as HTTP allows it (a token: visible ASCII without separators).
bool IsToken(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == ':' || c == '(' || c == ')' || c == ',' || c == ';' || c == '"')
            return false;
    }
    return true;
}

// "" when the call is well formed, otherwise why not. Header values may not break the header line.
std::string CallProblem(const HttpCall& call) {
    if (call.method != "GET" && call.method != "POST")
        return "unsupported method";
    for (const auto& [name, value] : call.headers) {
        if (!IsToken(name) || value.find_first_of("\r\n") != std::string::npos ||
            value.find('\0') != std::string::npos)
            return "invalid header";
    }
    return {};
}

} // namespace

void HttpResponder::Reply(HttpReply reply) const {
    // A reply with an error loses its status and body, since Fail reports status 0. Without one,
    // Finish still applies its own checks, so a handler's 404 arrives as the error "HTTP 404".
    if (!reply.error.empty())
        _exchange->Fail(std::move(reply.error));
    else
        _exchange->Finish(reply.status, std::move(reply.body), {});
}

HttpClient::HttpClient(HttpPoster poster, HttpClientSettings settings)
    : _outbox(std::make_shared<detail::HttpOutbox>(std::move(poster))), _settings(settings),
      _worker(std::make_unique<detail::CurlWorker>()) {}

HttpClient::~HttpClient() {
    // Closed first, so whatever the worker still reports while it is torn down no longer reaches
    // the poster.
    _outbox->Close();
    _worker.reset();
}

void HttpClient::RegisterScheme(std::string scheme, HttpSchemeHandler handler) {
    // Adding "://" lets UrlScheme check and lower the name, so "StandIn" is stored as "standin",
    // the form Send looks up.
    std::string key = UrlScheme(scheme + "://");
    if (key.empty())
        throw std::invalid_argument("invalid URL scheme for an in-process route: \"" + scheme + "\"");
    _schemes[std::move(key)] = std::move(handler);
}

std::shared_ptr<HttpRequest> HttpClient::Answer(HttpCall call, HttpSchemeHandler handler) {
    auto created =
        detail::HttpExchange::Create(_outbox, call, detail::HttpExchange::Clock::now() + _settings.timeout);
    std::shared_ptr<HttpRequest> request = created.first;
    auto exchange = created.second;
    if (std::string problem = CallProblem(call); !problem.empty()) {
        exchange->Fail(std::move(problem));
        return request;
    }
    _worker->WatchDeadline(exchange);
    // The log name is copied instead of capturing the request: a captured request would stay alive
    // and could not cancel itself when the caller drops it.
    exchange->Post([exchange, call = std::move(call), handler = std::move(handler), what = request->What()] {
        if (exchange->Over())
            return;
        try {
            handler(call, HttpResponder(exchange));
        } catch (...) {
            Log::Exception("in-process route for " + what, std::current_exception());
            // Has no effect if the handler replied before it threw; that answer stands.
            exchange->Fail("in-process route failed");
        }
    });
    return request;
}

std::shared_ptr<HttpRequest> HttpClient::Send(HttpCall call) {
    const std::string scheme = UrlScheme(call.url);
    // Registered routes come first, so a handler for "https" takes those calls away from curl.
    if (auto route = _schemes.find(scheme); route != _schemes.end() && !scheme.empty())
        return Answer(std::move(call), route->second);

    auto [request, exchange] =
        detail::HttpExchange::Create(_outbox, call, detail::HttpExchange::Clock::now() + _settings.timeout);
    std::string problem = CallProblem(call);
    if (problem.empty()) {
        if (scheme.empty())
            problem = "malformed URL";
        else if (scheme == "file" && call.method != "GET")
            problem = "file URLs can only be read";
        else if (scheme != "http" && scheme != "https" && scheme != "file")
            problem = "unknown URL scheme \"" + scheme + "\"";
    }
    if (problem.empty())
        _worker->StartTransfer(exchange, std::move(call));
    else
        exchange->Fail(std::move(problem));
    return request;
}

} // namespace engine
