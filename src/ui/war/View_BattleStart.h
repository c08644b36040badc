#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>

namespace engine {
class Button;
}

// The prepare bar's battle-start button: the war drum, then the callback.
class View_BattleStart final : public AOT::BaseUis::UiBase {
public:
    View_BattleStart(AOT::Views::IView* view, std::function<void()> onBattleStart, bool display);

private:
    engine::Handle<engine::Button> btn_battleStart;
};
