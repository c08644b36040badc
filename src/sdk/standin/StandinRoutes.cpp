/*
 * Dispatches "standin" requests to a handler chosen by the host in the address. Add fills a host
 * table that the client's registered callback shares, so routes may be added before or after
 * Install.
 */
#include "sdk/standin/StandinRoutes.h"

#include "engine/util/Text.h"

#include <string_view>

namespace sdk {
namespace {

// The host of "<scheme>://<host>/...", in lower case; "" when there is none.
std::string HostOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    return engine::AsciiToLower(rest);
}

} // namespace

void StandinRoutes::Add(std::string host, engine::HttpSchemeHandler handler) {
    (*_hosts)[std::move(host)] = std::move(handler);
}

void StandinRoutes::Install(engine::HttpClient& client) const {
    // The callback holds its own shared pointer to the table, so it keeps working after this
    // object is gone.
    client.RegisterScheme("standin",
                          [hosts = _hosts](const engine::HttpCall& call, engine::HttpResponder responder) {
                              auto route = hosts->find(HostOf(call.url));
                              // A host added with an empty handler is treated as unknown.
                              if (route == hosts->end() || !route->second) {
                                  responder.Reply(engine::HttpReply::Status(404, "unknown stand-in address"));
                                  return;
                              }
                              route->second(call, std::move(responder));
                          });
}

} // namespace sdk
