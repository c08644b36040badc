#pragma once

#include "engine/http/HttpClient.h"

#include <map>
#include <memory>
#include <string>

namespace sdk {

// The in-process "standin://<host>/..." addresses of the stand-in, one handler per host ("cloud", ...),
// behind the engine HTTP client's one route for the scheme. An unknown host answers 404.
class StandinRoutes {
public:
    StandinRoutes() : _hosts(std::make_shared<std::map<std::string, engine::HttpSchemeHandler>>()) {}

    // `host` in lower case; replaces an earlier handler of that host, also after Install.
    void Add(std::string host, engine::HttpSchemeHandler handler);
    // Registers the "standin" scheme on the client.
    void Install(engine::HttpClient& client) const;

private:
    std::shared_ptr<std::map<std::string, engine::HttpSchemeHandler>> _hosts;
};

} // namespace sdk
