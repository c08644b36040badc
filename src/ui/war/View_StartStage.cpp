/*
 * Starts the countdown coroutine on show and stops it on hide, so each show counts from the
 * beginning.
 */
#include "ui/war/View_StartStage.h"

#include "engine/routine/Wait.h"

View_StartStage::View_StartStage(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_StartStage") {}

void View_StartStage::OnUiShow() {
    _countDown = StartCo(CountDown());
}

void View_StartStage::OnUiHide() {
    StopCo(_countDown);
}

engine::Routine View_StartStage::CountDown() {
    // A countDown of zero or less skips the waits and hides at once.
    for (int i = 0; i < countDown; ++i)
        co_await engine::WaitSeconds{1};
    Hide();
}
