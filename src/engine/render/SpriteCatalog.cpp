/*
 * Reads the asset manifest into a map from list name to its set of ids, which then answers whether
 * a list or a sprite exists. Loading stops with an exception at the first bad entry, so a
 * half-filled catalog is never returned.
 */
#include "engine/render/SpriteCatalog.h"

#include "engine/json/Json.h"
#include "engine/util/NumberText.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace engine {

SpriteCatalog SpriteCatalog::FromAssetsJson(std::string_view assetsText) {
    json::Value doc;
    json::ParseError error;
    if (!json::Parse(assetsText, doc, error))
        throw std::invalid_argument("assets: " + error.ToString());
    // `contains` must come before `[]`, which would insert a null member into this non-const
    // document.
    if (!doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_object())
        throw std::invalid_argument("assets: \"pictures\" must be an object of picture lists");
    SpriteCatalog catalog;
    for (const auto& [list, entries] : doc["pictures"].items()) {
        if (list.empty() || list.find('/') != std::string::npos)
            throw std::invalid_argument("assets: pictures: bad list name '" + list + "'");
        if (!entries.is_array())
            throw std::invalid_argument("assets: pictures." + list + " must be a list");
        catalog._lists[list]; // an empty list still exists
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            std::optional<SpriteId> id;
            // Parsing the joined text applies the same rules as template ids: list "HeroCards"
            // with name "101" is read as "HeroCards/101". A JSON number as name is refused.
            if (e.is_object() && e.contains("name") && e["name"].is_string())
                id = SpriteId::Parse(list + "/" + e["name"].get<std::string>());
            if (!id)
                throw std::invalid_argument("assets: pictures." + list + "[" + FormatUInt(i) +
                                            "]: \"name\" must be a decimal id");
            // A repeated id collapses in the set without an error.
            catalog.Add(*id);
        }
    }
    return catalog;
}

bool SpriteCatalog::Has(const SpriteId& sprite) const {
    auto it = _lists.find(sprite.list);
    return it != _lists.end() && it->second.count(sprite.id) > 0;
}

} // namespace engine
