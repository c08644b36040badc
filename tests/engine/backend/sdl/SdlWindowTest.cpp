/*
 * Runs the real window loop without a display and checks how many frames it steps before it
 * returns. Each case builds a fresh engine with an App, then compares the count RunWindow returns
 * with the engine's own frame count, so the two can't drift apart.
 */
#ifdef HANWALL_HAS_SDL

#include "engine/backend/sdl/SdlWindow.h"

#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// SDL's invisible dummy video driver, with its software renderer: the real window loop, and no window
// appears and no display is needed.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }
};

TEST_F(SdlWindowTest, TheLoopRunsWholeStepsUntilItsLimitOrAQuit) {
    struct Case {
        const char* name;
        bool quitFirst;
        int maxFrames;
        int frames;
    };
    // The quit case allows 50 frames, so a result of 0 can come from the quit alone and not from
    // the limit.
    for (const Case& c :
         {Case{"a frame limit", false, 3, 3}, Case{"a quit asked before the first frame", true, 50, 0}}) {
        SCOPED_TRACE(c.name);
        Engine engine;
        App& app = engine.AddSystem<App>(FramePhase::Present);
        if (c.quitFirst)
            app.Quit();
        WindowOptions options;
        options.maxFrames = c.maxFrames;
        options.sound = false;
        std::string why;
        ASSERT_TRUE(CanOpenWindow(why)) << why;
        EXPECT_EQ(RunWindow(engine, options), c.frames);
        EXPECT_EQ(engine.GetTime().FrameCount(), static_cast<std::uint64_t>(c.frames));
        // The test adds no system but App, so these two must have been added along the way, even
        // when not one frame ran.
        EXPECT_NE(engine.FindSystem<Input>(), nullptr);
        EXPECT_NE(engine.FindSystem<UiSystem>(), nullptr);
        EXPECT_GT(engine.RealNow(), 0.0) << "real-time waits follow a monotonic clock";
    }
}

} // namespace
} // namespace engine

#endif
