/*
 * Builds the war HUD and keeps its stage number and boss line current through events. The wall and
 * battle info are child views owned here and built on their own sub-views. The stage handler
 * re-reads the run, while the boss handler takes its monster id from the event and looks up the
 * name in the data table.
 */
#include "ui/war/View_Main.h"

#include "core/data/DataTable.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"
#include "ui/UiBind.h"
#include "ui/war/View_BattleInfo.h"
#include "ui/war/View_GreatWall.h"

View_Main::View_Main(AOT::Views::IView* view, std::function<void()> onBtn_battlePause, bool display)
    : UiBase(view, display, "View_Main") {
    btn_pause = UiBind::Control<engine::Button>(*view, "btn_pause");
    text_stage = UiBind::Control<engine::Text>(*view, "text_stage");
    // The same control is bound twice: as an object to switch it on and off, and as a text to
    // write its words.
    text_boss = UiBind::Object(*view, "text_boss");
    _bossText = UiBind::Control<engine::Text>(*view, "text_boss");
    view_greatWall = std::make_unique<View_GreatWall>(&view->Get<AOT::Views::View>("view_greatWall"), true);
    view_battleInfo =
        std::make_unique<View_BattleInfo>(&view->Get<AOT::Views::View>("view_battleInfo"), true);
    // Stands until the first counter update replaces it.
    UiBind::SetText(text_stage, "1");
    UiBind::OnClick(*btn_pause.Get(), std::move(onBtn_battlePause));

    // Ties the handlers to both the view and this object, since they capture this.
    const engine::Lifetime life = view->GetView().Life().And(Life());
    Game::RegEvent(GameEvents::Stage_StageCounter_Update, life, [this](const AOT::Utls::ObjectBag&) {
        if (!Game::World().HasStage()) {
            engine::Log::Error("View_Main: the stage counter changed without a run");
            return;
        }
        UiBind::SetText(text_stage, engine::FormatInt(Game::World().Stage().StageIndexCounter.StageId));
    });
    Game::RegEvent(GameEvents::Stage_stageBoss_Set, life, [this](const AOT::Utls::ObjectBag& bag) {
        const int monsterId = bag.Get<int>(0);
        const MonsterData* monster = Game::DataTable().GetMonsterData(monsterId);
        // An id without a table row leaves the boss line as it was, shown or hidden.
        if (!monster) {
            engine::Log::Error("View_Main: no monster " + engine::FormatInt(monsterId) +
                               " for the boss text");
            return;
        }
        UiBind::SetActive(text_boss, true);
        UiBind::SetText(_bossText, "报！" + monster->Name + " 来袭！！");
    });
    // The boss line announces a coming boss, so it goes away once the stage starts.
    Game::RegEvent(GameEvents::Stage_Start, life,
                   [this](const AOT::Utls::ObjectBag&) { UiBind::SetActive(text_boss, false); });
}

// Defined here, where the child view types are complete, because the header only declares them and
// unique_ptr needs the full type to delete.
View_Main::~View_Main() = default;
