// The window module's entry point: the window backend's calls over SdlWindow and Screenshot.
#include "engine/backend/WindowBackend.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace {

// An empty font name leaves fontPath at the default RenderAssets gives it.
engine::RenderAssets Assets(const std::filesystem::path& labels, const std::string& font) {
    engine::RenderAssets assets;
    assets.labels = engine::AssetLabels::FromFile(labels);
    if (!font.empty())
        assets.fontPath = font;
    return assets;
}

int RunWindow(engine::Engine& engine, const std::filesystem::path& labels, const std::string& font,
              int maxFrames) {
    engine::WindowOptions options;
    options.assets = Assets(labels, font);
    options.maxFrames = maxFrames;
    // The engine:: prefix still names the namespace although a parameter is called engine, and it
    // picks the library function rather than this wrapper.
    return engine::RunWindow(engine, options);
}

void WriteScreenshot(engine::Engine& engine, const std::filesystem::path& file,
                     const std::filesystem::path& labels, const std::string& font, int width, int height) {
    engine::WriteScreenshot(engine, file, Assets(labels, font), width, height);
}

} // namespace

// C linkage keeps the symbol's name unmangled, so it can be found by that name. The table is
// static: the caller gets a pointer that stays valid after the call and must not delete it.
extern "C" const engine::WindowBackend* HanwallWindowBackend() {
    static const engine::WindowBackend backend{&engine::CanOpenWindow, &RunWindow, &WriteScreenshot};
    return &backend;
}
