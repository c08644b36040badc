#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <memory>

namespace engine {
class Button;
}

class View_CardField;

// The hero shop: the run's current hero offers, each bought with its button, and a paid redraw of the
// offers (2 run coins). The offers follow "Stage_PubCardList_Set", shown or not.
class View_BuyHeroWin final : public AOT::BaseUis::UiBase {
public:
    View_BuyHeroWin(AOT::Views::IView* view, bool display);
    ~View_BuyHeroWin() override;

    // The offers redrawn for 2 coins (tip 24 when short, tip 5 otherwise).
    void SetPubCardList();

    View_CardField& CardField() { return *view_cardField; }

private:
    engine::Handle<engine::Button> btn_closeWin;
    engine::Handle<engine::Button> btn_reset;
    std::unique_ptr<View_CardField> view_cardField;
};
