#pragma once

#include "engine/base/Vec.h"

namespace engine {

// Where the logical screen sits in a window: the largest uniform scale that fits, centred (bars on the
// other axis). Window pixels have their origin top-left and y down.
struct Letterbox {
    float scale = 1;
    float offsetX = 0; // left bar width in pixels
    float offsetY = 0; // top bar height in pixels

    // A window of 0 (or negative) size gives scale 0: every point maps to the screen origin.
    static Letterbox For(int windowWidth, int windowHeight);
    // Window pixel -> logical screen (y flipped). Points in the bars land outside 0..1080 x 0..1920.
    Vec2 WindowToScreen(Vec2 pixel) const;
    // Logical screen -> window pixel, for drawing.
    Vec2 ScreenToWindow(Vec2 screen) const;
};

} // namespace engine
