/*
 * Fits the logical screen into a window and maps points both ways; the mappings undo each other
 * while scale is above 0.
 */
#include "engine/input/Letterbox.h"

#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::For(int windowWidth, int windowHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0) {
        box.scale = 0;
        return box;
    }
    float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    // A 1920 x 1080 window gives min(1.78, 0.5625) = 0.5625: the screen is 607.5 pixels wide with
    // side bars of 656.25.
    box.scale = std::min(w / kScreenWidth, h / kScreenHeight);
    box.offsetX = (w - kScreenWidth * box.scale) / 2;
    box.offsetY = (h - kScreenHeight * box.scale) / 2;
    return box;
}

Vec2 Letterbox::WindowToScreen(Vec2 pixel) const {
    if (scale <= 0)
        return {};
    return {(pixel.x - offsetX) / scale, kScreenHeight - (pixel.y - offsetY) / scale};
}

Vec2 Letterbox::ScreenToWindow(Vec2 screen) const {
    return {offsetX + screen.x * scale, offsetY + (kScreenHeight - screen.y) * scale};
}

} // namespace engine
