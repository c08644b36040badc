/*
 * Runs the engine inside an SDL window, from opening it to putting the engine's services back
 * afterwards. RunWindow starts the video system, opens the window and renderer, installs input,
 * UI, platform calls and sound, then hands over to RunFrameLoop. Each pass of that loop polls
 * events into Input, runs the fixed steps that real time has made due, and draws once. Closing the
 * window only asks App to quit, and the loop notices through QuitRequested. Teardown relies on
 * declaration order: services first, then renderer, window and video system.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include "engine/app/App.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/FrameRenderer.h"
#include "engine/backend/sdl/SdlAppPlatform.h"
#include "engine/backend/sdl/ToneMixer.h"
#include "engine/base/Engine.h"
#include "engine/base/FixedStep.h"
#include "engine/input/Input.h"
#include "engine/input/Letterbox.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/NumberText.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Ties the video system to a scope. If the constructor throws, the destructor does not run, so the
// quit call always matches a successful start.
class VideoSubsystem {
public:
    VideoSubsystem() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start the window system: ") + SDL_GetError());
    }
    ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

// Window events become the engine's input; returns false once the window was closed.
class EventPump {
public:
    EventPump(SDL_Window* window, Input& input, App& app) : _window(window), _input(input), _app(app) {}

    void Poll() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                _app.Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // Remembers that a press was sent, so that one release follows it, from the
                    // button or from losing focus.
                    _held = true;
                    _input.PushPress(ToScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // After a focus loss has already lifted the finger, _held is false and the late
                // button-up is ignored instead of sending a second release.
                if (e.button.button == SDL_BUTTON_LEFT && _held) {
                    _held = false;
                    _input.PushRelease(ToScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                _last = ToScreen(e.motion.x, e.motion.y);
                _input.PushMove(_last);
                break;
            case SDL_TEXTINPUT:
                _input.PushText(e.text.text);
                break;
            case SDL_KEYDOWN:
                // Backspace arrives as a key and not as text input, so it is passed on separately,
                // and only while text input is active.
                if (e.key.keysym.sym == SDLK_BACKSPACE && SDL_IsTextInputActive())
                    _input.PushBackspace();
                break;
            case SDL_WINDOWEVENT:
                // A finger that leaves with the focus is lifted where it was.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _held) {
                    _held = false;
                    _input.PushRelease(_last);
                }
                break;
            default:
                break;
            }
        }
    }

private:
    // Also records the point in _last, so a focus loss straight after a press, with no motion
    // between, releases at the pressed spot. The window size is asked for on each call because the
    // window can be resized.
    Vec2 ToScreen(int x, int y) {
        int w = 0, h = 0;
        SDL_GetWindowSize(_window, &w, &h);
        _last = Letterbox::For(w, h).WindowToScreen({static_cast<float>(x), static_cast<float>(y)});
        return _last;
    }

    SDL_Window* _window;
    Input& _input;
    App& _app;
    bool _held = false;
    Vec2 _last{};
};

double MonotonicSeconds() {
    using namespace std::chrono;
    // Set on the first call, so times count from about zero and are unaffected by changes to the
    // system clock.
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

} // namespace

// Starts the video system briefly and stops it again. `why` is written only when the answer is
// false.
bool CanOpenWindow(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to its invisible drivers; only one asked for by name counts.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // With the dummy driver and SDL_VIDEODRIVER unset the answer is false; with the variable set,
    // the same driver is accepted.
    bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    bool asked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (invisible && !asked) {
        why = "no X11 or Wayland display";
        return false;
    }
    return true;
}

namespace {

// An accelerated renderer with vsync when there is one, else a software one.
std::unique_ptr<SDL_Renderer, RendererDeleter> OpenRenderer(SDL_Window* window) {
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // The first error is logged before the second attempt can replace SDL's error text.
    if (!renderer) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer)
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("Window open: ") + info.name + " renderer" + (vsync ? ", vsync" : ""));
    return renderer;
}

// Per display refresh: the window's events, the whole fixed steps that are due, then one draw.
int RunFrameLoop(Engine& engine, const WindowOptions& options, SDL_Window* window, SDL_Renderer* renderer) {
    Input& input = Input::Install(engine); // both already installed by RunWindow
    UiSystem& ui = UiSystem::Install(engine);
    App& app = App::Of(engine);
    FrameRenderer frame(renderer, options.assets);
    EventPump events(window, input, app);
    // SDL can begin with text input switched on; it stays off until a field has the focus.
    SDL_StopTextInput();
    int frames = 0;
    // Starting lastDropLog at -1 lets a drop be logged even at time 0, since 0 - (-1) already
    // reaches the one-second gap.
    double carry = 0, last = MonotonicSeconds(), lastDropLog = -1;
    // Frames are engine ticks, not draws. A maxFrames of 0 ends the loop before anything is polled
    // or drawn.
    auto done = [&] {
        return app.QuitRequested() || (options.maxFrames >= 0 && frames >= options.maxFrames);
    };
    while (!done()) {
        events.Poll();
        double now = MonotonicSeconds();
        FixedStepResult due = AccumulateFixedSteps(carry, now - last);
        last = now;
        // The time left over goes into the next pass, so fractions of a step are not lost between
        // refreshes.
        carry = due.carry;
        if (due.dropped && now - lastDropLog >= 1.0) {
            Log::Warning("The game fell behind real time; frames were dropped");
            lastDropLog = now;
        }
        // Checked before every step: with maxFrames 10, 9 frames run and 3 steps due, one tick
        // runs and the other two are skipped. A quit requested during a tick stops the rest in the
        // same way.
        for (int i = 0; i < due.steps && !done(); ++i) {
            engine.Tick();
            ++frames;
        }
        bool typing = ui.Focused() != nullptr;
        // Text input is switched only when it differs from the focus, after the ticks, which may
        // have moved the focus.
        if (typing != (SDL_IsTextInputActive() == SDL_TRUE))
            typing ? SDL_StartTextInput() : SDL_StopTextInput();
        ui.RefreshLayout();
        frame.Draw(engine.ActiveScene(), ui.BuildDrawList());
        SDL_RenderPresent(renderer);
        if (due.steps == 0)
            SDL_Delay(1); // not every renderer that claims vsync waits for it
    }
    return frames;
}

} // namespace

int RunWindow(Engine& engine, const WindowOptions& options) {
    // Declared first so that it is destroyed last, after the renderer and the window that depend
    // on it.
    VideoSubsystem video;
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow("hanwall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError() +
                                 " (run with --headless)");
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer = OpenRenderer(window.get());

    Input::Install(engine);
    UiSystem::Install(engine);
    App::Of(engine).SetPlatform(std::make_unique<SdlAppPlatform>());
    bool sound = false;
    // Without an audio device the run goes on: a null result leaves the engine's present sound
    // backend in place.
    if (options.sound)
        if (std::unique_ptr<SdlAudioBackend> audio = SdlAudioBackend::Open(options.volume)) {
            AudioSystem::Of(engine).SetBackend(std::move(audio));
            sound = true;
        }
    // The window's services go with the window, also when a frame throws.
    struct Restore {
        // Declared after the window and renderer, so it runs before they are destroyed. The sound
        // backend is replaced only if this run installed one; AudioRecorder then takes its place.
        Engine& engine;
        bool sound;
        ~Restore() {
            App::Of(engine).SetPlatform(nullptr);
            if (sound)
                AudioSystem::Of(engine).SetBackend(std::make_unique<AudioRecorder>());
        }
    } restore{engine, sound};
    engine.SetRealClock(&MonotonicSeconds);

    const int frames = RunFrameLoop(engine, options, window.get(), renderer.get());
    Log::Info("Window closed after " + FormatInt(frames) + " frames");
    return frames;
}

} // namespace engine
