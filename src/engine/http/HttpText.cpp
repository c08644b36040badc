/*
 * Cuts the scheme and host out of a URL by text search, without a full parse.
 */
#include "engine/http/HttpText.h"

#include "engine/util/Text.h"

namespace engine {

std::string UrlScheme(std::string_view url) {
    const auto colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // Digits and signs count only after a first letter: "h2" passes, "2h" gives "".
        if (!alpha && !(other && !scheme.empty()))
            return {};
        scheme += AsciiToLower(c);
    }
    return scheme;
}

std::string UrlOrigin(std::string_view url) {
    const std::string scheme = UrlScheme(url);
    if (scheme.empty())
        return "(malformed URL)";
    std::string_view rest = url.substr(url.find("://") + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos)
        rest.remove_prefix(at + 1); // user info may hold a password
    if (!rest.empty() && rest.front() == '[') {
        // Without a closing bracket, npos + 1 wraps to 0 and the host is left empty.
        rest = rest.substr(0, rest.find(']') + 1); // IPv6 literal; the port follows the bracket
    } else if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        rest = rest.substr(0, colon);
    }
    return scheme + "://" + AsciiToLower(rest);
}

} // namespace engine
