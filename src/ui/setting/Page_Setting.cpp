/*
 * Connects the settings tab's buttons to the application, the audio manager and the platform
 * logout, and hands the signed-in user to the player view. The audio object's active flag is the
 * only sound state, and the button's pictures are derived from it. Exit quits at once, while
 * logout runs as a task and quits only after it has finished.
 */
#include "ui/setting/Page_Setting.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/app/App.h"
#include "engine/base/GameObject.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/routine/Task.h"
#include "engine/ui/Button.h"
#include "ui/UiBind.h"
#include "ui/setting/View_CDKey.h"
#include "ui/setting/View_PlayerInfo.h"

namespace {

// The view is held by handle because it may be destroyed while the logout is pending; in that case
// nothing quits. If the awaited logout throws, the lines after it do not run.
engine::Task<void> LogoutThenQuit(engine::Handle<AOT::Views::View> view) {
    co_await Game::Logout();
    if (AOT::Views::View* v = view.Get())
        engine::App::Of(v->GetEngine()).Quit();
}

} // namespace

Page_Setting::Page_Setting(AOT::Views::IView* view, MenuActions actions, bool display)
    : UiBase(view, display, "Page_Setting") {
    engine::Button& btnExit = view->Get<engine::Button>("btn_exit");
    engine::Button& btnAudio = view->Get<engine::Button>("btn_audioController");
    // Kept so that SetAudioControllerImage can reach the button's child pictures later.
    _btnAudioController = &btnAudio.Owner();
    _viewPlayerInfo =
        std::make_unique<View_PlayerInfo>(&view->Get<AOT::Views::View>("view_playerInfo"), true);
    engine::Button& btnLogout = view->Get<engine::Button>("btn_logout");
    _viewCDKey = std::make_unique<View_CDKey>(&view->Get<AOT::Views::View>("view_CDKey"),
                                              actions.WithFallbacks().openCDKey, true);
    // Bound without a sound because each handler calls PlayClick itself; a binding that also
    // clicks would play it twice.
    UiBind::OnClickSilent(btnExit, [this] { ExitGame(); });
    UiBind::OnClickSilent(btnAudio, [this] { SetAudioController(); });
    UiBind::OnClickSilent(btnLogout, [this] { Logout(); });
    const auto [id, nickname] = Game::GetUser();
    _viewPlayerInfo->SetUser(id, nickname);
}

Page_Setting::~Page_Setting() = default;

void Page_Setting::ExitGame() {
    Game::AudioManager().PlayClick();
    engine::App::Of(GetGameObject().GetEngine()).Quit();
}

void Page_Setting::SetAudioController() {
    // The click is requested before the toggle, while the audio object is still in its old state.
    // When switching off, a later request would go to an inactive object.
    Game::AudioManager().PlayClick();
    engine::GameObject& audio = Game::AudioManager().Owner();
    // The new state is read from the object itself: if it is active, one tap makes it inactive and
    // the next makes it active again.
    audio.SetActive(!audio.ActiveSelf());
    SetAudioControllerImage(audio);
}

void Page_Setting::SetAudioControllerImage(const engine::GameObject& audio) {
    engine::GameObject* button = _btnAudioController.Get();
    if (!button)
        return;
    const bool on = audio.ActiveSelf();
    // The pictures are found by position, so reordering the button's children in the scene changes
    // what is switched here.
    button->Child(2).SetActive(on);
    button->Child(3).SetActive(!on);
}

void Page_Setting::Logout() {
    Game::AudioManager().PlayClick();
    AOT::Views::View& view = GetView();
    // Opened before LogoutThenQuit is called, so the task is created inside this view's lifetime
    // scope; Detach then receives the same lifetime.
    engine::LifetimeScope scope(view.Life());
    engine::Detach(LogoutThenQuit(&view), view.Life(), "Page_Setting.Logout");
}
