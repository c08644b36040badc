#pragma once

#include "engine/http/IHttpClient.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;

// What a matched request gets instead of its real answer.
struct HttpFault {
    std::optional<HttpReply> reply; // none: the request never finishes (its timeout ends it)

    static HttpFault Fail(std::string error) { return {HttpReply::Fail(std::move(error))}; }
    static HttpFault Status(int status, std::string body) {
        return {HttpReply::Status(status, std::move(body))};
    }
    static HttpFault Body(std::string body) { return {HttpReply::Ok(std::move(body))}; }
    static HttpFault Hang() { return {}; }
};

// A client for tests that answers requests whose URL matches a fault rule itself and passes the rest
// to the real client. Faulted answers go through the same timeout, body checks and delivery.
class FaultyHttpClient final : public IHttpClient {
public:
    explicit FaultyHttpClient(HttpClient& inner) : _inner(inner) {}

    // `urlPattern` matches the whole URL; '*' stands for any run of characters. The first match wins.
    void AddFault(std::string urlPattern, HttpFault fault);
    void ClearFaults() { _rules.clear(); }

    std::shared_ptr<HttpRequest> Send(HttpCall call) override;

    static bool Matches(std::string_view text, std::string_view pattern);

private:
    struct Rule {
        std::string pattern;
        HttpFault fault;
    };
    HttpClient& _inner;
    std::vector<Rule> _rules;
};

} // namespace engine
