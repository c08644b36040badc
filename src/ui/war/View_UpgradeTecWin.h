#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <memory>

namespace engine {
class Button;
}

class View_UpgradeTecField;

// The tech upgrade window: the run's techs with their levels, effects and costs, each with its upgrade
// button. The list follows the run's tech list event, shown or not.
class View_UpgradeTecWin final : public AOT::BaseUis::UiBase {
public:
    View_UpgradeTecWin(AOT::Views::IView* view, bool display);
    ~View_UpgradeTecWin() override;

    View_UpgradeTecField& UpgradeTecField() { return *view_upgradeTecField; }

private:
    engine::Handle<engine::Button> btn_closeWin;
    std::unique_ptr<View_UpgradeTecField> view_upgradeTecField;
};
