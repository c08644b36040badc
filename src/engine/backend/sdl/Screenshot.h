#pragma once

#include "engine/backend/sdl/Png.h"
#include "engine/backend/sdl/RenderAssets.h"

#include <filesystem>

namespace engine {

class Engine;

// The current frame drawn off-screen, with SDL's software renderer on a surface: no window, no display, no
// video driver. Lays out the widget tree first (when the engine has the UI system) and draws the active
// scene's field and widgets as the window would. Throws std::runtime_error when SDL cannot make the surface
// or renderer.
RgbaImage CaptureFrame(Engine& engine, int width, int height, const RenderAssets& assets);

// CaptureFrame written as a PNG (the full 1080 x 1920 canvas by default).
void WriteScreenshot(Engine& engine, const std::filesystem::path& file, const RenderAssets& assets,
                     int width = 1080, int height = 1920);

} // namespace engine
