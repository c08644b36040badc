// The settings page: the player's id and nickname, the sound switch, gift codes, logout and exit.
#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Task.h"
#include "support/ForwardingWiring.h"
#include "ui/MenuFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using SettingsPageTest = MenuTest;
using Strings = std::vector<std::string>;

// The texts are read without opening the settings tab, so they have to be filled by the time the
// game is usable.
TEST_F(SettingsPageTest, ThePageShowsTheSignedInPlayer) {
    const auto [id, nickname] = Game::GetUser();
    // An empty id could match an empty label and prove nothing, so the test stops here in that
    // case.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(Read("page_setting/view_playerInfo/text_id"), id);
    EXPECT_EQ(Read("page_setting/view_playerInfo/text_nickname"), nickname);
}

TEST_F(SettingsPageTest, TheSoundSwitchTurnsTheWholeAudioObjectOffAndOnWithItsPictures) {
    Click("ui_bottom/btn_setting");
    engine::GameObject& audio = Game::AudioManager().Owner();
    // The theme must be playing beforehand, or its silence after the click would say nothing about
    // the switch.
    ASSERT_TRUE(Game::AudioManager().MainTheme->IsPlaying());
    const std::string on = "page_setting/btn_audioController/img_on";
    const std::string off = "page_setting/btn_audioController/img_off";
    Click("page_setting/btn_audioController");
    EXPECT_FALSE(audio.ActiveSelf());
    EXPECT_FALSE(Game::AudioManager().MainTheme->IsPlaying()) << "the menu theme stops at once";
    // The pictures are checked by their own active flag, which does not depend on whether their
    // parents are shown.
    EXPECT_FALSE(ui().IsActiveSelf(on));
    EXPECT_TRUE(ui().IsActiveSelf(off));
    Click("page_setting/btn_audioController");
    EXPECT_TRUE(audio.ActiveSelf());
    EXPECT_TRUE(ui().IsActiveSelf(on));
    EXPECT_FALSE(ui().IsActiveSelf(off));
}

TEST_F(SettingsPageTest, GetSendsTheTypedCodeAsItStandsEvenEmpty) {
    Click("ui_bottom/btn_setting");
    EXPECT_TRUE(Shown("page_setting/view_CDKey/input_CDKey/label_hint"))
        << "the hint shows while the field is empty";
    // Clicked with the field still empty. The page passes the text on without checking or trimming
    // it, so the record holds "cdkey " with nothing after the space, and the later code keeps its
    // inner space.
    Click("page_setting/view_CDKey/btn_get");
    ui().SetText("page_setting/view_CDKey/input_CDKey", "HAN 2026");
    EXPECT_FALSE(Shown("page_setting/view_CDKey/input_CDKey/label_hint"));
    Click("page_setting/view_CDKey/btn_get");
    EXPECT_EQ(calls->made, (Strings{"cdkey ", "cdkey HAN 2026"}));
}

TEST_F(SettingsPageTest, ExitRequestsTheQuit) {
    Click("ui_bottom/btn_setting");
    // Checked before the click too, so the request is known to come from the button. The quit is a
    // flag on the app, and the test can go on after it.
    EXPECT_FALSE(engine::App::Of(run.engine).QuitRequested());
    Click("page_setting/btn_exit");
    EXPECT_TRUE(engine::App::Of(run.engine).QuitRequested());
}

TEST_F(SettingsPageTest, ASuccessfulLogoutRequestsTheQuitOnceItHasFinished) {
    Click("ui_bottom/btn_setting");
    Click("page_setting/btn_logout");
    // Logout is a task, and the quit is requested after it completes, so some frames have to run
    // between the click and the check.
    ui().RunFrames(3);
    EXPECT_TRUE(engine::App::Of(run.engine).QuitRequested());
}

// The platform logout fails: the game stays, the failure is logged once.
class FailingLogout final : public ForwardingWiring {
public:
    using ForwardingWiring::ForwardingWiring;
    // The error is set before the task is handed out, so the caller gets a logout that has already
    // failed. Wiring calls not overridden here go through ForwardingWiring.
    engine::Task<void> Logout() override {
        engine::Promise<void> failed;
        failed.SetError(std::make_exception_ptr(std::runtime_error("the backend refused the logout")));
        return failed.GetTask();
    }
};

// Uses no fixture because the wiring has to be replaced when GameRun is constructed, and MenuTest
// builds its run without such a wrapper.
TEST(SettingsPageLogout, AFailingLogoutIsLoggedOnceAndDoesNotQuit) {
    engine::testing_support::TempFolder data;
    // The function receives the game's usual wiring and passes its ownership to the wrapper that
    // takes its place.
    engine::testing_support::GameRun run(data.Path(), 7, [](std::unique_ptr<IGameWiring> inner) {
        return std::make_unique<FailingLogout>(std::move(inner));
    });
    run.StartUntilUsable();
    run.driver->Click("ui_bottom/btn_setting");
    // Started just before the click, so messages from starting the game cannot enter the count.
    auto log = engine::LogCapture::Start();
    run.driver->Click("page_setting/btn_logout");
    // Several frames run so that a failure reported again in a later frame would raise the count
    // above 1.
    run.driver->RunFrames(5);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "the backend refused the logout"), 1);
    EXPECT_FALSE(engine::App::Of(run.engine).QuitRequested());
    EXPECT_TRUE(run.driver->IsActive("page_setting"));
}

} // namespace
