/*
 * Mirrors the run's wall health into two texts. The constructor binds the texts and registers one
 * handler for both wall events; nothing is written until the first of them arrives. The handler
 * ignores the event's arguments and reads the current values from the run instead.
 */
#include "ui/war/View_GreatWall.h"

#include "battle/stats/CombatUnit.h"
#include "battle/wall/GreatWall.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"
#include "ui/UiBind.h"

View_GreatWall::View_GreatWall(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_GreatWall") {
    text_hP = UiBind::Control<engine::Text>(*view, "text_hP");
    text_hPM = UiBind::Control<engine::Text>(*view, "text_hPM");
    // The handlers capture this, so they are tied to this object's lifetime as well as to the
    // view's.
    const engine::Lifetime life = view->GetView().Life().And(Life());
    for (std::string_view event :
         {GameEvents::Stage_GreatWall_Set, GameEvents::Stage_GreatWall_Health_Update})
        Game::RegEvent(event, life, [this](const AOT::Utls::ObjectBag&) { Refresh(); });
}

void View_GreatWall::Refresh() {
    ::GreatWall* wall = Game::World().HasStage() ? Game::World().Stage().GreatWall.Get() : nullptr;
    // A wall without its combat unit has no health to read; both texts then keep their last
    // values.
    if (!wall || !wall->CombatUnit) {
        engine::Log::Error("View_GreatWall: the run has no wall to show");
        return;
    }
    const ::Health& health = wall->CombatUnit->Health;
    UiBind::SetText(text_hP, engine::FormatInt(health.HP()));
    UiBind::SetText(text_hPM, engine::FormatInt(health.GetFinalHPMax()));
}
