/*
 * Turns on numbered help pictures and, on closing, hides them along with the page. ShowHelp
 * touches only the picture, not the page's own object.
 */
#include "ui/small/Page_Help.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UiBind.h"

#include <string>

Page_Help::Page_Help(AOT::Views::IView* view, bool display) : UiBase(view, display, "Page_Help") {
    // Names start at 1: help1 is index 0 and help5 is index 4.
    for (std::size_t i = 0; i < _help.size(); ++i)
        _help[i] = UiBind::Object(*view, "help" + std::to_string(i + 1));
    UiBind::OnClickSilent(view->Get<engine::Button>("btn_close"), [this] { Close(); });
}

void Page_Help::ShowHelp(int i) {
    if (i < 1 || i > static_cast<int>(_help.size()))
        return;
    UiBind::SetActive(_help[static_cast<std::size_t>(i - 1)], true);
}

void Page_Help::Close() {
    // Hides all the pictures, since several may be on, so the next opening starts without
    // leftovers.
    for (const auto& picture : _help)
        UiBind::SetActive(picture, false);
    Game::AudioManager().PlayClick();
    GetGameObject().SetActive(false);
}
