#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Engine;

// The window, its drawing and sound, and screenshots: built as a module of its own (with the window and
// font libraries it needs) and loaded only when a run asks for one of them, so a headless run never loads
// those libraries.
struct WindowBackend {
    // Whether the window system starts here; `why` tells what failed when not.
    bool (*canOpenWindow)(std::string& why);
    // Runs the engine in a window until the game quits, the window closes or `maxFrames` (when not negative)
    // ran; the texts' labels from `labels`, the font from `font` (empty: the default one). Returns the
    // frames.
    int (*runWindow)(Engine& engine, const std::filesystem::path& labels, const std::string& font,
                     int maxFrames);
    // Draws the current frame into a PNG file of the given size.
    void (*writeScreenshot)(Engine& engine, const std::filesystem::path& file,
                            const std::filesystem::path& labels, const std::string& font, int width,
                            int height);

    // The module beside the running program, loaded once; nullptr when it cannot be loaded, with the reason
    // in `why`.
    static const WindowBackend* Load(std::string& why);
};

} // namespace engine

// The module's entry point.
extern "C" const engine::WindowBackend* HanwallWindowBackend();
