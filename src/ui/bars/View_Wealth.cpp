/*
 * Keeps two balance texts up to date by listening to one profile event for each. The handlers
 * ignore the event's payload and read the balance from the world at that moment, so several events
 * in a row end on the present value.
 */
#include "ui/bars/View_Wealth.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/wealth/WealthYuQue.h"
#include "profile/wealth/WealthYuanBao.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/UiBind.h"

Ui_Top::View_Wealth::View_Wealth(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_Wealth") {
    _textYB = UiBind::Control<engine::Text>(*view, "text_YB");
    _textYQ = UiBind::Control<engine::Text>(*view, "text_YQ");
    // Both registrations are tied to the view's lifetime. The handlers capture this, so the object
    // must exist for as long as they can be called.
    const engine::Lifetime life = view->GetView().Life();
    Game::RegEvent(GameEvents::P_Wealth_YuanBao_Update, life, [this](const AOT::Utls::ObjectBag&) {
        UiBind::SetText(_textYB, engine::FormatInt(Game::World().PlayerData().WealthYuanBao().YuanBao()));
    });
    Game::RegEvent(GameEvents::P_Wealth_YuQue_Update, life, [this](const AOT::Utls::ObjectBag&) {
        UiBind::SetText(_textYQ, engine::FormatInt(Game::World().PlayerData().WealthYuQue().YuQue()));
    });
}
