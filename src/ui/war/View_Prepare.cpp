/*
 * Puts together the bar between battles from four child views and two buttons. The shop entry and
 * the machine cards open and close together, with the angle of the switch button showing the
 * state. Roster and machine events make the two card lists mark themselves again, and each list
 * receives a way to collapse the shop along with the callback that opens an info window.
 */
#include "ui/war/View_Prepare.h"

#include "core/assets/AudioManager.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/ui/Button.h"
#include "ui/UiBind.h"
#include "ui/war/View_BattleStart.h"
#include "ui/war/View_ShoppingEntry.h"
#include "ui/war/View_StageHeroField.h"
#include "ui/war/View_StageMachineField.h"

View_Prepare::View_Prepare(AOT::Views::IView* view, std::function<void()> onBattleStart,
                           std::function<void()> showBuyTecWin, std::function<void()> showBuyHeroWin,
                           std::function<void(int heroId)> showStageHeroInfoWin,
                           std::function<void(int machineId)> showStageMachineInfoWin,
                           std::function<void()> help2, bool display)
    : UiBase(view, display, "View_Prepare") {
    view_battleStart = std::make_unique<View_BattleStart>(&view->Get<AOT::Views::View>("view_battleStart"),
                                                          std::move(onBattleStart), true);
    btn_shoppingSwitch = UiBind::Control<engine::Button>(*view, "btn_shoppingSwitch");
    view_shoppingEntry =
        std::make_unique<View_ShoppingEntry>(&view->Get<AOT::Views::View>("view_shoppingEntry"),
                                             std::move(showBuyTecWin), std::move(showBuyHeroWin), true);
    view_stageHeroField =
        std::make_unique<View_StageHeroField>(&view->Get<AOT::Views::View>("view_stageHeroField"), true);
    view_stageMachineField = std::make_unique<View_StageMachineField>(
        &view->Get<AOT::Views::View>("view_stageMachineField"), true);
    btn_help = UiBind::Control<engine::Button>(*view, "btn_help");

    btn_shoppingSwitch->AddListener(Life(), [this] {
        Game::AudioManager().PlayClick();
        SwitchShopping();
    });
    // The listener owns the help callback and needs nothing from this object; an empty callback
    // still gives the click sound.
    btn_help->AddListener(Life(), [help2 = std::move(help2)] {
        Game::AudioManager().PlayClick();
        if (help2)
            help2();
    });

    // The event handlers reach the card lists through this, so they must end with this object as
    // well as with the view.
    const engine::Lifetime life = view->GetView().Life().And(Life());
    // The handler keeps the info callback in its closure, because the event can come many times
    // and each MarkList call needs it again.
    Game::RegEvent(GameEvents::Stage_StageHeroManager_Update, life,
                   [this, show = std::move(showStageHeroInfoWin)](const AOT::Utls::ObjectBag&) {
                       view_stageHeroField->MarkList([this] { HideShopping(); }, show);
                   });
    Game::RegEvent(GameEvents::Stage_StageMachineManager_Update, life,
                   [this, show = std::move(showStageMachineInfoWin)](const AOT::Utls::ObjectBag&) {
                       view_stageMachineField->MarkList([this] { HideShopping(); }, show);
                   });
}

View_Prepare::~View_Prepare() = default;

// Sets an absolute angle and does nothing when the button is gone.
void View_Prepare::TurnSwitchTo(float degrees) {
    if (engine::Button* button = btn_shoppingSwitch.Get()) {
        engine::Transform& transform = button->Owner().GetTransform();
        // Only z is replaced, so a tilt about x or y survives.
        const engine::Vec3 euler = transform.LocalEuler();
        transform.SetLocalEuler({euler.x, euler.y, degrees});
    }
}

// Unlike SwitchShopping this sets a fixed state, so calling it twice changes nothing more and it
// brings the angle and both views back in step.
void View_Prepare::ShowShopping() {
    view_shoppingEntry->Show();
    view_stageMachineField->Show();
    TurnSwitchTo(180);
}

void View_Prepare::HideShopping() {
    view_shoppingEntry->Hide();
    view_stageMachineField->Hide();
    TurnSwitchTo(0);
}

// Works relative to the present state: from 0 with both views hidden it goes to 180 with both
// shown, and the next call adds another 180, a full turn that looks like 0. The angle agrees with
// the views only if they agreed before the call.
void View_Prepare::SwitchShopping() {
    if (engine::Button* button = btn_shoppingSwitch.Get())
        TurnSwitchTo(button->Owner().GetTransform().LocalEuler().z + 180);
    view_shoppingEntry->Display(!view_shoppingEntry->GetGameObject().ActiveSelf());
    view_stageMachineField->Display(!view_stageMachineField->GetGameObject().ActiveSelf());
}
