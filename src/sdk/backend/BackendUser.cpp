/*
 * Looks up a user's attributes by linear search and checks object ids against a fixed ASCII
 * alphabet.
 */
#include "sdk/backend/BackendUser.h"

namespace sdk {

std::string BackendUser::Attribute(std::string_view key) const {
    // The first match wins when a name occurs twice.
    for (const auto& [name, value] : attributes)
        if (name == key)
            return value;
    return {};
}

std::string BackendUser::ToText() const {
    return "BackendUser(objectId=" + objectId + ", nickname=" + Attribute("nickname") + ")";
}

bool IsSafeObjectId(std::string_view objectId) {
    if (objectId.empty() || objectId.size() > 64)
        return false;
    // Explicit ranges keep the test independent of the locale; '.', '/' and the bytes of non-ASCII
    // letters all fail.
    for (char c : objectId)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '_'))
            return false;
    return true;
}

} // namespace sdk
