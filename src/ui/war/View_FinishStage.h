#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// A won stage's view: counts 4, 3, 2, 1, 0 a second of game time apart and calls the finish callback five
// seconds after it was shown, or at once from its exit button.
class View_FinishStage final : public AOT::BaseUis::UiBase {
public:
    View_FinishStage(AOT::Views::IView* view, std::function<void()> onAutoFinishStage, bool display);

    int countDown = 5;
    std::function<void()> OnAutoFinishStage;

protected:
    void OnUiShow() override;
    void OnUiHide() override;

private:
    engine::Routine CountDown();

    engine::Handle<engine::Button> btn_exit;
    engine::Handle<engine::Text> text_countDown;
    engine::Handle<engine::GameObject> img_celebrate;
    engine::RoutineHandle _countDown;
};
