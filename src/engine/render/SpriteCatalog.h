#pragma once

#include "engine/render/SpriteId.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// The picture lists of the asset manifest and the ids in each, for checking sprite ids in templates.
class SpriteCatalog {
public:
    // The "pictures" object of data/assets.json: { "<list>": [ {"name": "<decimal id>", ...}, ... ], ... }.
    // Throws std::invalid_argument naming the list and entry when the text or an entry is malformed.
    static SpriteCatalog FromAssetsJson(std::string_view assetsText);

    void Add(const SpriteId& sprite) { _lists[sprite.list].insert(sprite.id); }
    bool HasList(std::string_view list) const { return _lists.find(list) != _lists.end(); }
    bool Has(const SpriteId& sprite) const;

private:
    std::map<std::string, std::set<int>, std::less<>> _lists;
};

} // namespace engine
