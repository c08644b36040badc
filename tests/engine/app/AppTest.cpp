/*
 * Checks the App object that stands between the game and its platform: which links it opens, which
 * sleep, orientation and permission requests it records or passes on, and how Quit ends the main
 * loop. Several tests use a bare App and read its records back, while a RecordingPlatform shows
 * what reaches the platform. The last two run an Engine through RunUntilQuit, with and without an
 * App among its systems.
 */
#include "engine/app/App.h"

#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct UrlCase {
    const char* url;
    bool accepted;
};

class AppOpenUrl : public ::testing::TestWithParam<UrlCase> {};

// A refused link returns false, is left out of OpenedUrls and gives one warning, and that warning
// must not contain the link.
TEST_P(AppOpenUrl, OnlyPlainWebLinksAreOpened) {
    auto log = LogCapture::Start();
    App app;
    const UrlCase& c = GetParam();
    EXPECT_EQ(app.OpenUrl(c.url), c.accepted);
    EXPECT_EQ(app.OpenedUrls().size(), c.accepted ? 1u : 0u);
    EXPECT_EQ(log->Count(LogLevel::Warning), c.accepted ? 0 : 1);
    for (const auto& line : log->Lines()) {
        // Searching for an empty text succeeds at position 0 of any line, so the empty link is
        // left out of this check.
        if (*c.url) {
            EXPECT_EQ(line.text.find(c.url), std::string::npos) << "the link was logged";
        }
    }
}

// An upper-case scheme, a port, a query and a fragment are accepted. A missing host, a user part,
// spaces, a line break, backslashes and schemes other than http and https are refused.
INSTANTIATE_TEST_SUITE_P(
    Links, AppOpenUrl,
    ::testing::Values(UrlCase{"https://example.com/x", true}, UrlCase{"http://example.com", true},
                      UrlCase{"HTTPS://Example.com/a?b=c#d", true},
                      UrlCase{"https://example.com:8443/p", true}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"", false}, UrlCase{"https://", false},
                      UrlCase{"https:///etc/passwd", false}, UrlCase{"ftp://example.com", false},
                      UrlCase{"https://user@evil.example/", false}, UrlCase{"https://example.com/a b", false},
                      UrlCase{"https://example.com/\n", false}, UrlCase{"  https://example.com", false},
                      UrlCase{"data:text/html,hi", false}, UrlCase{"https:\\\\example.com", false}));

TEST(AppTest, OverlongLinksAreRefused) {
    App app;
    // Scheme and host are ones accepted above, so the length, 20 + 3000 characters, is what
    // refuses it.
    EXPECT_FALSE(app.OpenUrl("https://example.com/" + std::string(3000, 'a')));
}

// Writes into the caller's vector, because the App takes ownership of the platform. The vector
// must outlive the App.
class RecordingPlatform final : public IAppPlatform {
public:
    explicit RecordingPlatform(std::vector<std::string>& calls) : _calls(calls) {}
    void OpenUrl(const std::string& url) override { _calls.push_back("open " + url); }
    void ApplySleepTimeout(int timeout) override { _calls.push_back("sleep " + FormatInt(timeout)); }

private:
    std::vector<std::string>& _calls;
};

TEST(AppTest, SleepTimeoutIsRecordedAndPassedOnOncePerChange) {
    std::vector<std::string> calls;
    App app;
    app.SetPlatform(std::make_unique<RecordingPlatform>(calls));
    // 0 and then -1 are two changes; the four repeats of -1 are neither recorded nor passed on.
    // The refused file link does not reach the platform either.
    app.SetSleepTimeout(0); // start-up
    for (int frame = 0; frame < 5; ++frame)
        app.SetSleepTimeout(App::kNeverSleep); // every frame
    EXPECT_EQ(app.SleepTimeout(), -1);
    EXPECT_EQ(app.SleepTimeoutChanges(), (std::vector<int>{0, -1}));
    app.OpenUrl("https://example.com/x");
    app.OpenUrl("file:///etc/passwd");
    EXPECT_EQ(calls, (std::vector<std::string>{"sleep 0", "sleep -1", "open https://example.com/x"}));
}

TEST(AppTest, OnlyPortraitIsAllowed) {
    auto log = LogCapture::Start();
    App app;
    app.SetOrientation(ScreenOrientation::Portrait);
    app.SetAutoRotation({true, false, false, false});
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    // Both requests are refused with one warning each, and the settings stay as they were.
    app.SetOrientation(ScreenOrientation::LandscapeLeft);
    app.SetAutoRotation({true, true, true, false});
    EXPECT_EQ(app.Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(app.GetAutoRotation(), (AutoRotation{true, false, false, false}));
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
}

TEST(AppTest, PermissionsAreGrantedAndRequestsRecorded) {
    App app;
    // Asking IsGranted leaves no record; otherwise WRITE_EXTERNAL_STORAGE would come first in the
    // list below.
    EXPECT_TRUE(app.IsGranted("WRITE_EXTERNAL_STORAGE"));
    EXPECT_TRUE(app.Request("READ_EXTERNAL_STORAGE"));
    EXPECT_TRUE(app.Request("WRITE_EXTERNAL_STORAGE"));
    EXPECT_EQ(app.PermissionRequests(),
              (std::vector<std::string>{"READ_EXTERNAL_STORAGE", "WRITE_EXTERNAL_STORAGE"}));
}

TEST(AppTest, MainThreadIsTheOneThatMadeTheApp) {
    App app;
    EXPECT_TRUE(app.IsMainThread());
    EXPECT_EQ(app.MainThreadId(), std::this_thread::get_id());
    // Starts as true so that false can only come from the thread. The join has to come before the
    // read, or the two threads would race on it.
    bool other = true;
    std::thread t([&] { other = app.IsMainThread(); });
    t.join();
    EXPECT_FALSE(other);
}

class QuitAtFrame final : public Component {
public:
    explicit QuitAtFrame(std::uint64_t frame) : _frame(frame) {}
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        // The first Update sees frame 1, so quitting at frame 5 means five updates.
        if (GetEngine().GetTime().FrameCount() == _frame)
            App::Of(GetEngine()).Quit();
    }

private:
    std::uint64_t _frame;
};

TEST(AppTest, QuitEndsTheLoopAfterTheCurrentFrame) {
    Engine engine;
    App& app = engine.AddSystem<App>(FramePhase::Present, "/tmp/data");
    EXPECT_EQ(&App::Of(engine), &app);
    EXPECT_EQ(app.DataDir(), "/tmp/data");
    auto& quitter = engine.ActiveScene().Create("Game").AddComponent<QuitAtFrame>(5);
    // Returns the number of frames run, including the one that called Quit. The request stays set,
    // so the second call runs none.
    EXPECT_EQ(RunUntilQuit(engine, 100), 5);
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(quitter.updates, 5);
    EXPECT_EQ(RunUntilQuit(engine, 100), 0);
}

TEST(AppTest, WithoutQuitTheLoopRunsItsFrames) {
    Engine engine;
    // No App is added here, so the loop has to manage without one and stop at its limit.
    EXPECT_EQ(RunUntilQuit(engine, 7), 7);
    EXPECT_EQ(engine.GetTime().FrameCount(), 7u);
}

} // namespace
} // namespace engine
