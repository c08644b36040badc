#pragma once

#include <string>
#include <string_view>

namespace engine {

// The scheme in lower case ("https"), or "" when the text has no "<scheme>://".
std::string UrlScheme(std::string_view url);

// "<scheme>://<host>" without user info, port, path or query: the only part of a URL that may be logged.
std::string UrlOrigin(std::string_view url);

} // namespace engine
