/*
 * Runs a timed finish that the player can cut short. Showing the view starts a routine, and hiding
 * it stops that routine. The exit button and the end of the routine both go through the same
 * callback, which may be empty.
 */
#include "ui/war/View_FinishStage.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/log/Log.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "ui/UiBind.h"

View_FinishStage::View_FinishStage(AOT::Views::IView* view, std::function<void()> onAutoFinishStage,
                                   bool display)
    : UiBase(view, display, "View_FinishStage"), OnAutoFinishStage(std::move(onAutoFinishStage)) {
    btn_exit = UiBind::Control<engine::Button>(*view, "btn_exit");
    text_countDown = UiBind::Control<engine::Text>(*view, "text_countDown");
    img_celebrate = UiBind::Object(*view, "img_celebrate");
    // Shows 5 until the routine writes its first number, which is already 4.
    UiBind::SetText(text_countDown, engine::FormatInt(countDown));
    btn_exit->AddListener(Life(), [this] {
        Game::AudioManager().PlayClick();
        if (OnAutoFinishStage)
            OnAutoFinishStage();
    });
}

void View_FinishStage::OnUiShow() {
    _countDown = StartCo(CountDown());
}

void View_FinishStage::OnUiHide() {
    // Without this a countdown begun earlier would still reach the finish callback after the view
    // was hidden.
    StopCo(_countDown);
}

engine::Routine View_FinishStage::CountDown() {
    int n = countDown;
    // With countDown 5 the loop writes 4, 3, 2, 1, 0 and waits after each, so 0 also stays up for
    // a second.
    while (n - 1 >= 0) {
        --n;
        UiBind::SetText(text_countDown, engine::FormatInt(n));
        engine::Log::Info(engine::Log::Format("倒计时开始={0}", n));
        co_await engine::WaitSeconds{1};
    }
    if (OnAutoFinishStage)
        OnAutoFinishStage();
}
