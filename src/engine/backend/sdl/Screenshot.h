#pragma once

#include "engine/backend/sdl/Png.h"
#include "engine/backend/sdl/RenderAssets.h"

#include "engine/base/Vec.h"
#include "engine/ui/UiTypes.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;
class TextCache;
struct DrawItem;

// What a text takes on the canvas when drawn: the renderer's own wrapping and font, at the full canvas scale
// (one pixel per canvas unit). Frame thread only; keep one for many measurements (fonts stay open).
class TextMeasure {
public:
    explicit TextMeasure(const std::filesystem::path& fontPath = kDefaultFontPath);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    bool HasFont() const;
    // Width and height of the text at fontSize units wrapped to wrapWidth units (0: newlines only).
    Vec2 Size(const std::string& text, float fontSize, float wrapWidth);
    // The box a drawn text item covers on the screen (its rotation ignored), placed in its rectangle by
    // its alignment as the renderer places it.
    Rect Box(const DrawItem& text);
    // The box of the label a placeholder picture draws centred on itself; none when it draws none.
    std::optional<Rect> LabelBox(const DrawItem& image, const std::string& label);

private:
    std::unique_ptr<TextCache> _cache;
};

// The current frame drawn off-screen, with SDL's software renderer on a surface: no window, no display, no
// video driver. Lays out the widget tree first (when the engine has the UI system) and draws the active
// scene's field and widgets as the window would. Throws std::runtime_error when SDL cannot make the surface
// or renderer.
RgbaImage CaptureFrame(Engine& engine, int width, int height, const RenderAssets& assets);

// CaptureFrame written as a PNG (the full 1080 x 1920 canvas by default).
void WriteScreenshot(Engine& engine, const std::filesystem::path& file, const RenderAssets& assets,
                     int width = 1080, int height = 1920);

} // namespace engine
