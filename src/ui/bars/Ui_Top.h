#pragma once

#include "core/views/UiBase.h"

#include <memory>

// The top bar between wars: the player's two currencies.
class Ui_Top final : public AOT::BaseUis::UiBase {
public:
    class View_Wealth;

    Ui_Top(AOT::Views::IView* view, bool display);
    ~Ui_Top() override;

private:
    std::unique_ptr<View_Wealth> _viewWealth;
};
