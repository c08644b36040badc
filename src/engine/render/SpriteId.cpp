/*
 * Converts a sprite id to and from its "List/123" text.
 */
#include "engine/render/SpriteId.h"

#include "engine/util/NumberText.h"

namespace engine {

std::string SpriteId::ToText() const {
    return list + "/" + FormatInt(id);
}

std::optional<SpriteId> SpriteId::Parse(std::string_view text) {
    std::size_t slash = text.find('/');
    // Exactly one slash is allowed, and not in front: "/5" and "A/B/5" are both refused.
    if (slash == std::string_view::npos || slash == 0 || text.find('/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    std::string_view digits = text.substr(slash + 1);
    // TryParseInt trims and takes a sign; an id is plain digits.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // Digits that give no int make the whole text invalid instead of falling back to id 0.
    std::optional<int> id = TryParseInt(digits);
    if (!id)
        return std::nullopt;
    return SpriteId{std::string(text.substr(0, slash)), *id};
}

} // namespace engine
