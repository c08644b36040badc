#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

// A user of the platform's backend: its object id and its attributes ("nickname", ...).
struct BackendUser {
    std::string objectId;
    std::vector<std::pair<std::string, std::string>> attributes;

    // The attribute's value; "" when the user has none of that name.
    std::string Attribute(std::string_view key) const;
    // "BackendUser(objectId=..., nickname=...)": only the object id and the nickname, never anything else.
    std::string ToText() const;
};

// An object id the stand-in accepts: 1 to 64 of A-Z, a-z, 0-9, '-' and '_' (safe in a path and a URL).
bool IsSafeObjectId(std::string_view objectId);

} // namespace sdk
