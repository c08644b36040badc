#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class View_BattleInfo;
class View_GreatWall;

// The HUD of the whole war: stage number, the coming boss, the wall and the run's counters, and the pause
// button.
class View_Main final : public AOT::BaseUis::UiBase {
public:
    View_Main(AOT::Views::IView* view, std::function<void()> onBtn_battlePause, bool display);
    ~View_Main() override;

private:
    engine::Handle<engine::Button> btn_pause;
    engine::Handle<engine::Text> text_stage;
    engine::Handle<engine::GameObject> text_boss;
    engine::Handle<engine::Text> _bossText; // text_boss's words
    std::unique_ptr<View_GreatWall> view_greatWall;
    std::unique_ptr<View_BattleInfo> view_battleInfo;
};
