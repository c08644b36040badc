/*
 * Answers requests that match a fault rule and forwards the others. Both ways go through the inner
 * client, held by reference, so it must outlive this object.
 */
#include "engine/http/FaultyHttpClient.h"

#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"

namespace engine {

void FaultyHttpClient::AddFault(std::string urlPattern, HttpFault fault) {
    _rules.push_back({std::move(urlPattern), std::move(fault)});
}

std::shared_ptr<HttpRequest> FaultyHttpClient::Send(HttpCall call) {
    for (const auto& rule : _rules) {
        if (!Matches(call.url, rule.pattern))
            continue;
        // The reply is copied into the handler, which therefore does not depend on the rule after
        // ClearFaults.
        return _inner.Answer(std::move(call),
                             [reply = rule.fault.reply](const HttpCall&, HttpResponder responder) {
                                 if (reply)
                                     responder.Reply(*reply);
                             });
    }
    return _inner.Send(std::move(call));
}

bool FaultyHttpClient::Matches(std::string_view text, std::string_view pattern) {
    // Greedy wildcard match with backtracking to the last '*'.
    std::size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            // The last star takes one more character and the rest is retried: "*ab" on "aab" fails
            // at the second 'a', restarts there and matches.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty run.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace engine
