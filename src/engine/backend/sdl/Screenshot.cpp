/*
 * Draws the engine's current frame into memory and measures how large texts come out, both without
 * a window. CaptureFrame lays out the widgets, lets FrameRenderer paint through a software
 * renderer onto a surface, and reads the pixels back; WriteScreenshot hands that picture to the
 * PNG writer. TextMeasure holds a TextCache without a renderer, and Box and LabelBox turn the
 * sizes it gives into rectangles placed around an item's centre.
 */
#include "engine/backend/sdl/Screenshot.h"

#include "engine/backend/sdl/FrameRenderer.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/base/Engine.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
} // namespace

RgbaImage CaptureFrame(Engine& engine, int width, int height, const RenderAssets& assets) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a screenshot needs a positive width and height");
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        throw std::runtime_error(std::string("off-screen surface: ") + SDL_GetError());
    // Draws straight into the surface, so it is declared after it and destroyed before it.
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());

    DrawList ui;
    if (UiSystem* system = engine.FindSystem<UiSystem>()) {
        // Layout comes before the draw list, as in the window's frame loop; without a UI system
        // the list stays empty.
        system->RefreshLayout();
        ui = system->BuildDrawList();
    }
    {
        FrameRenderer frame(renderer.get(), assets);
        frame.Draw(engine.ActiveScene(), ui);
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // RGBA32 means the byte order R, G, B, A on any machine, and a pitch of width * 4 leaves no
    // padding between rows, which is the layout RgbaImage holds.
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             width * 4) != 0)
        throw std::runtime_error(std::string("reading the off-screen frame: ") + SDL_GetError());
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255; // the screen is opaque
    return image;
}

void WriteScreenshot(Engine& engine, const std::filesystem::path& file, const RenderAssets& assets, int width,
                     int height) {
    WritePngFile(file, CaptureFrame(engine, width, height, assets));
}

TextMeasure::TextMeasure(const std::filesystem::path& fontPath)
    : _cache(std::make_unique<TextCache>(nullptr, fontPath)) {}

TextMeasure::~TextMeasure() = default;

bool TextMeasure::HasFont() const {
    return _cache->HasFont();
}

Vec2 TextMeasure::Size(const std::string& text, float fontSize, float wrapWidth) {
    // A positive wrap width stays at least 1 after rounding: 0.3 would become 0, which means
    // breaking at newlines only.
    const auto [w, h] =
        _cache->Measure(text, static_cast<int>(std::lround(fontSize)),
                        wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(wrapWidth))) : 0);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Rect TextMeasure::Box(const DrawItem& item) {
    // As FrameRenderer::DrawText at scale 1.
    const Vec2 size =
        item.size.x > 0 || item.size.y > 0 ? item.size : Vec2{item.rect.width, item.rect.height};
    const Vec2 drawn =
        Size(item.text, static_cast<float>(item.fontSize) * item.unitScale, std::max(1.0f, size.x));
    // Alignments run row by row from the top left: 5 gives column 2 (right) and row 1 (middle).
    // With a 200 x 100 size and an 80 x 30 text, left is 100 - 80 = 20 and top is 15, so the box
    // spans 20 to 100 across and -15 to 15 upwards, relative to the centre.
    const int column = item.alignment % 3, row = item.alignment / 3;
    const float left = column == 0 ? -size.x / 2 : column == 1 ? -drawn.x / 2 : size.x / 2 - drawn.x;
    const float top = row == 0 ? size.y / 2 : row == 1 ? drawn.y / 2 : -size.y / 2 + drawn.y;
    const Vec2 centre = item.rect.Center();
    // The screen's y runs up, as the renderer's offsets do: the text hangs from `top`.
    return {centre.x + left, centre.y + top - drawn.y, drawn.x, drawn.y};
}

std::optional<Rect> TextMeasure::LabelBox(const DrawItem& image, const std::string& label) {
    const Vec2 size =
        image.size.x > 0 || image.size.y > 0 ? image.size : Vec2{image.rect.width, image.rect.height};
    if (image.fillAmount < 1)
        return std::nullopt; // a bar draws no label
    const float pixels = PlaceholderLabelPixels(label, size.x, size.y);
    if (pixels <= 0)
        return std::nullopt;
    // The size is cut to whole pixels before Size can round it: 17.8 is measured at 17, not 18.
    const Vec2 drawn = Size(label, static_cast<float>(static_cast<int>(pixels)), 0);
    const Vec2 centre = image.rect.Center();
    return Rect{centre.x - drawn.x / 2, centre.y - drawn.y / 2, drawn.x, drawn.y};
}

} // namespace engine
