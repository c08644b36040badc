#pragma once

#include "engine/backend/sdl/RenderAssets.h"

#include <string>

namespace engine {

class Engine;

struct WindowOptions {
    int width = 540; // portrait; resizable, the screen letterboxed into it
    int height = 960;
    RenderAssets assets;
    int maxFrames = -1;   // negative: until the game quits or the window is closed
    float volume = 0.25f; // of the synthesised sounds, 0..1
    bool sound = true;
};

// Runs the engine in a window: the left mouse button is the finger, typed text goes to the focused field, the
// close button asks the application to quit. Whole 1/60 s steps follow real time (at most 4 per refresh, the
// rest dropped and logged at most once a second) and the frame is drawn once after them. Installs the input
// and UI systems, the window's application calls, its sound and a monotonic real clock. Returns the frames
// run; throws std::runtime_error when no window can be opened (no display).
int RunWindow(Engine& engine, const WindowOptions& options);

// Whether the window system starts here (a display is reachable); `why` tells what failed when not.
bool CanOpenWindow(std::string& why);

} // namespace engine
