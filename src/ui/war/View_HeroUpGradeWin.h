#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <memory>

namespace engine {
class Button;
}

class View_EquipField;

// The equipment pick of a hero's level-up: the store's offers for that hero and a paid redraw. It has no
// close button: taking an offer closes it, which redraws the store for free.
class View_HeroUpGradeWin final : public AOT::BaseUis::UiBase {
public:
    View_HeroUpGradeWin(AOT::Views::IView* view, bool display);
    ~View_HeroUpGradeWin() override;

    // The hero that receives the pick (kept by id).
    void SetStageHero(int heroId);
    // Hides, then a free redraw of the store.
    void CloseWin();
    // A redraw paid with 2 run coins (short: tip 24, offers kept).
    void ResetEqStore();

private:
    std::unique_ptr<View_EquipField> view_equipField;
    engine::Handle<engine::Button> btn_reset;
};
