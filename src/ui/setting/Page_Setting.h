#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"
#include "ui/MenuActions.h"

#include <memory>

namespace engine {
class GameObject;
}

// The settings tab: the backend id and nickname, the sound switch, gift codes, logout and exit.
class Page_Setting final : public AOT::BaseUis::UiBase {
public:
    class View_PlayerInfo;
    class View_CDKey;

    // Writes the signed-in user's object id and nickname once (nothing refreshes them).
    Page_Setting(AOT::Views::IView* view, MenuActions actions, bool display);
    ~Page_Setting() override;

    // Click, then quit.
    void ExitGame();
    // Click, then the audio manager's whole object to the opposite of its state, then the pictures.
    void SetAudioController();
    // The button's child 2 (on) shown and child 3 (off) hidden while the object is active; else swapped.
    void SetAudioControllerImage(const engine::GameObject& audio);
    // Click, then the platform logout as a task under this page's view; success quits, a failure is logged
    // once and the page stays.
    void Logout();

private:
    engine::Handle<engine::GameObject> _btnAudioController;
    std::unique_ptr<View_PlayerInfo> _viewPlayerInfo;
    std::unique_ptr<View_CDKey> _viewCDKey;
};
