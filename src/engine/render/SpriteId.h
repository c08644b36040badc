#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A picture of the asset manifest: a picture list ("HeroCards") and a numeric id in it (101).
// Text form "HeroCards/101".
struct SpriteId {
    std::string list;
    int id = 0;

    std::string ToText() const;
    // "List/123": a non-empty list name without '/', a decimal id; none for anything else.
    static std::optional<SpriteId> Parse(std::string_view text);

    friend bool operator==(const SpriteId&, const SpriteId&) = default;
    friend auto operator<=>(const SpriteId&, const SpriteId&) = default;
};

} // namespace engine
