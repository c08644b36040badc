/*
 * Checks how OpenUrl hands a link to the desktop's opener, and what is logged when there is none.
 * The fixture replaces PATH with a folder of its own, so a test decides whether xdg-open exists by
 * writing a script there or leaving the folder empty. The script runs apart from the test, so its
 * answer comes back through a file that the test waits for.
 */
#ifdef HANWALL_HAS_SDL

#include "engine/backend/sdl/SdlAppPlatform.h"

#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

// PATH points at a folder of our own for the test, so no real browser is ever started.
class SdlAppPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("hanwall-open-" + FormatInt(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (const char* path = std::getenv("PATH"))
            oldPath = path;
        setenv("PATH", dir.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }

    fs::path dir;
    std::string oldPath;
};

TEST_F(SdlAppPlatformTest, ALinkGoesToXdgOpenAsOneArgumentWithoutAShell) {
    fs::path received = dir / "received.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // The script prints the argument count and then each argument, each followed by a bar, so
        // one whole link reads back as "1|link|". It writes to a .part file and renames it, so the
        // waiting loop can't see a half-written answer. mv needs its full path because PATH holds
        // nothing but the test's folder.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << received.string() << ".part'\n/bin/mv '"
               << received.string() << ".part' '" << received.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string url = "https://example.com/a;b?q=$(touch%20x)&r=`id`";
    {
        SdlAppPlatform platform;
        platform.OpenUrl(url);
        for (int i = 0; i < 500 && !fs::exists(received); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(engine::testing_support::ReadFile(received), "1|" + url + "|");
    EXPECT_FALSE(fs::exists(dir / "x")) << "nothing in the link ran";
}

TEST_F(SdlAppPlatformTest, WithoutXdgOpenTheLinkIsLoggedWithoutItsQuery) {
    auto log = LogCapture::Start();
    SdlAppPlatform platform;
    platform.OpenUrl("https://example.com/group/join?key=secret#frag");
    EXPECT_EQ(log->Count(LogLevel::Warning, "open it yourself: https://example.com/group/join?..."), 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "secret"), 0);
    EXPECT_EQ(LinkForLog("https://example.com/plain"), "https://example.com/plain");
}

} // namespace
} // namespace engine

#endif
