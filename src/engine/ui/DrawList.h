#pragma once

#include "engine/ui/UiTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// One drawn widget of a frame, in logical screen units, in draw order (later items on top).
struct DrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    std::string path;   // name path from the scene root ("Canvas/page_war/btn_battleStart")
    Rect rect;          // screen-space bounds of the rectangle
    Vec2 size{};        // the rectangle's own width and height on the screen, before rotation (renderers)
    float rotation = 0; // degrees about z, relative to the screen
    bool flipX = false; // drawn mirrored: a negative scale on one axis (renderers)
    float unitScale =
        1; // screen units per unit of the rectangle's own size: font sizes scale by it (renderers)
    std::optional<Rect> clip; // the enclosing scroll view's bounds, when there is one
    Color color;
    std::optional<SpriteId> sprite; // images
    float fillAmount = 1;           // images
    std::string text;               // texts
    int fontSize = 0;               // texts
    int alignment = 0;              // texts: TextAlignment as a number
};

using DrawList = std::vector<DrawItem>;

// One line per item: "Image Canvas/page/icon [x y w h] sprite=HeroIcon:1203 color=1,1,1,1 fill=1".
std::string FormatDrawList(const DrawList& list);

} // namespace engine
