#include "engine/backend/sdl/Screenshot.h"

#include "engine/backend/sdl/FrameRenderer.h"
#include "engine/base/Engine.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>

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
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());

    DrawList ui;
    if (UiSystem* system = engine.FindSystem<UiSystem>()) {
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

} // namespace engine
