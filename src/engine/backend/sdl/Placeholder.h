#pragma once

#include "engine/render/Color.h"
#include "engine/render/SpriteId.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// How a picture is drawn until the game has art: a shape and a colour that follow from its list and id, so
// the same picture always looks the same and pictures of one list look alike.
enum class PlaceholderShape { Box, Ellipse, Diamond, Hexagon };

struct PlaceholderStyle {
    PlaceholderShape shape = PlaceholderShape::Box;
    Color color; // opaque; the widget's tint multiplies it
};

// The shape comes from the list, the hue from the list and the shade from the id.
PlaceholderStyle PlaceholderStyleFor(const SpriteId& sprite);

// The short labels drawn on placeholders: a name from the asset manifest where it gives one, else the id; and
// the style an entry sets for itself (screen panels and covers are plain boxes of a given colour).
class AssetLabels {
public:
    // The "pictures" lists of data/assets.json: entries {"name": "<id>", "label": "...", "shape": "box",
    // "color": [r, g, b]} (label, shape and colour optional; a shape is "box", "ellipse", "diamond" or
    // "hexagon"); entries with a non-decimal name are skipped, a bad shape or colour throws
    // std::invalid_argument. Throws std::invalid_argument for text that is not JSON or
    // lists that are not lists.
    static AssetLabels FromAssetsJson(std::string_view text);
    // The same from a file; a missing or broken file logs a warning and gives no labels.
    static AssetLabels FromFile(const std::filesystem::path& file);

    void Set(const SpriteId& sprite, std::string label) { _labels[sprite] = std::move(label); }
    std::string LabelFor(const SpriteId& sprite) const;
    // The entry's own style where it sets a shape or a colour (the other taken from PlaceholderStyleFor).
    PlaceholderStyle StyleFor(const SpriteId& sprite) const;

private:
    std::map<SpriteId, std::string> _labels;
    std::map<SpriteId, PlaceholderStyle> _styles;
};

} // namespace engine
