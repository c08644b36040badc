/*
 * Writes a numbered line of the config into the tip box, shows the box and starts a coroutine that
 * hides it again. The page keeps no record of a running wait, so each ShowTips call adds one of
 * its own.
 */
#include "ui/overlays/Page_Tips.h"

#include "core/data/Config.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "ui/UiBind.h"

namespace {

// Owned by the page's root, which is never deactivated; stops with it.
engine::Routine HideLater(engine::Handle<engine::GameObject> box) {
    // The box is a by-value parameter, so the coroutine frame keeps its own handle across the
    // wait.
    co_await engine::WaitRealSeconds{Page_Tips::kShowSeconds};
    UiBind::SetActive(box, false);
}

} // namespace

Page_Tips::Page_Tips(AOT::Views::IView* view, bool display) : UiBase(view, display, "Page_Tips") {
    _imgTips = UiBind::Object(*view, "img_tips");
    _textTips = UiBind::Control<engine::Text>(*view, "text_tips");
}

void Page_Tips::ShowTips(int tip) {
    const auto& tips = Game::Config().tips;
    // The sign is tested before the cast to an unsigned type. With 20 tips, 0 to 19 pass, while -1
    // and 20 are logged.
    if (tip < 0 || static_cast<std::size_t>(tip) >= tips.size()) {
        engine::Log::Error("Page_Tips: tip " + engine::FormatInt(tip) + " is not in Config.tips (" +
                           engine::FormatUInt(tips.size()) + " tips)");
        return;
    }
    UiBind::SetText(_textTips, tips[static_cast<std::size_t>(tip)]);
    UiBind::SetActive(_imgTips, true);
    // Earlier waits are not cancelled: after tips at 0 s and 2 s, the first wait hides the box at
    // 3 s.
    StartCo(HideLater(_imgTips));
}
