#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
class Transform;
} // namespace engine

class View_BattleStart;
class View_ShoppingEntry;
class View_StageHeroField;
class View_StageMachineField;

// The bar between battles: battle start, the shop entry and the machine cards (open or collapsed by the
// switch, whose arrow turns), the hero cards and the help button. The card lists follow the roster and the
// machine catalogue events; card clicks hand over the hero or machine id.
class View_Prepare final : public AOT::BaseUis::UiBase {
public:
    View_Prepare(AOT::Views::IView* view, std::function<void()> onBattleStart,
                 std::function<void()> showBuyTecWin, std::function<void()> showBuyHeroWin,
                 std::function<void(int heroId)> showStageHeroInfoWin,
                 std::function<void(int machineId)> showStageMachineInfoWin, std::function<void()> help2,
                 bool display);
    ~View_Prepare() override;

    // Shop entry and machine cards shown, the switch at 180 degrees about the screen's normal.
    void ShowShopping();
    // Both hidden, the switch at 0.
    void HideShopping();
    // The switch turns by 180; the shop entry and the machine cards each flip their own shown state.
    void SwitchShopping();

    View_StageHeroField& StageHeroField() { return *view_stageHeroField; }
    View_StageMachineField& StageMachineField() { return *view_stageMachineField; }

private:
    void TurnSwitchTo(float degrees);

    std::unique_ptr<View_BattleStart> view_battleStart;
    engine::Handle<engine::Button> btn_shoppingSwitch;
    std::unique_ptr<View_ShoppingEntry> view_shoppingEntry;
    std::unique_ptr<View_StageHeroField> view_stageHeroField;
    std::unique_ptr<View_StageMachineField> view_stageMachineField;
    engine::Handle<engine::Button> btn_help;
};
