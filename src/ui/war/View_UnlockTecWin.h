#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <memory>

namespace engine {
class Button;
class Text;
} // namespace engine

class View_TecField;

// The tech unlock window: three candidates drawn from what the run can still unlock, free when the tech
// store opens, redrawn for Config.ResetTecCost coins. It has no close button: unlocking a candidate closes
// it, so it stays shut when there is nothing to offer.
class View_UnlockTecWin final : public AOT::BaseUis::UiBase {
public:
    View_UnlockTecWin(AOT::Views::IView* view, bool display);
    ~View_UnlockTecWin() override;

    // The free draw. False when nothing is left to unlock: no candidate is made and the window hides.
    bool InitSetTecList();
    // The paid redraw: only when the coins pay (tip 24 otherwise, the candidates stay).
    void SetTecList();

    View_TecField& TecField() { return *view_tecField; }

private:
    bool Draw();

    engine::Handle<engine::Button> btn_reset;
    engine::Handle<engine::Text> text_resetCost;
    std::unique_ptr<View_TecField> view_tecField;
};
