/*
 * Builds the currency view on the child view_wealth and owns it as long as the bar exists.
 */
#include "ui/bars/Ui_Top.h"

#include "core/views/View.h"
#include "ui/bars/View_Wealth.h"

Ui_Top::Ui_Top(AOT::Views::IView* view, bool display) : UiBase(view, display, "Ui_Top") {
    _viewWealth = std::make_unique<View_Wealth>(&view->Get<AOT::Views::View>("view_wealth"), true);
}

// Defined here because the unique_ptr needs the complete View_Wealth to delete it, and the header
// only declares that class.
Ui_Top::~Ui_Top() = default;
