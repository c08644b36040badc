#pragma once

#include "core/views/UiBase.h"
#include "engine/routine/Routine.h"

// The battle's start banner: up for countDown seconds of game time, then it hides itself.
class View_StartStage final : public AOT::BaseUis::UiBase {
public:
    View_StartStage(AOT::Views::IView* view, bool display);

    int countDown = 3;

protected:
    void OnUiShow() override;
    void OnUiHide() override;

private:
    engine::Routine CountDown();

    engine::RoutineHandle _countDown;
};
