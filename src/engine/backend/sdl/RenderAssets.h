#pragma once

#include "engine/backend/sdl/Placeholder.h"

#include <filesystem>

namespace engine {

// Debian's fonts-wqy-microhei: the CJK font the game's texts are drawn in unless a setting names another.
inline const std::filesystem::path kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// What the renderer draws with: the font for texts and the labels on placeholder pictures.
struct RenderAssets {
    std::filesystem::path fontPath = kDefaultFontPath;
    AssetLabels labels;
};

} // namespace engine
