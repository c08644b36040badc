/*
 * Shows a banner that takes itself down. SetViewAndShow shows it and fills the texts, the show
 * hook starts a countdown routine, and the hide hook stops it.
 */
#include "ui/war/View_BossComing.h"

#include "core/data/DataTable.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/log/Log.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "ui/UiBind.h"

View_BossComing::View_BossComing(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_BossComing") {
    text_name = UiBind::Control<engine::Text>(*view, "text_name");
    text_info = UiBind::Control<engine::Text>(*view, "text_info");
}

void View_BossComing::SetViewAndShow(int monsterId) {
    Show();
    const MonsterData* monster = Game::DataTable().GetMonsterData(monsterId);
    // The banner is already up by now, so an unknown id leaves the texts as they were.
    if (!monster) {
        engine::Log::Error("View_BossComing: no monster " + engine::FormatInt(monsterId));
        return;
    }
    UiBind::SetText(text_name, monster->Name);
    UiBind::SetText(text_info, monster->Info);
}

void View_BossComing::OnUiShow() {
    StartCo(HideLater());
}

void View_BossComing::OnUiHide() {
    // Without this, a countdown left from an earlier showing could cut the next one short.
    StopAllCo();
}

engine::Routine View_BossComing::HideLater() {
    for (int i = 0; i < 5; ++i)
        co_await engine::WaitSeconds{1};
    Hide();
}
