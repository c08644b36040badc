/*
 * Binds one candidate's controls and gives its button two listeners: the close callback from the
 * constructor, then the unlock from SetTecPrefab.
 */
#include "ui/war/View_TecField_TecPrefab.h"

#include "core/assets/AudioManager.h"
#include "core/data/DesignRecords.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/controllers/StageController.h"
#include "ui/UiBind.h"
#include "ui/UiLookups.h"

View_TecField::TecPrefab::TecPrefab(AOT::Views::IView* view, std::function<void()> closeWin, bool display)
    : UiBase(view, display, "TecPrefab") {
    text_title = UiBind::Control<engine::Text>(*view, "text_title");
    text_info = UiBind::Control<engine::Text>(*view, "text_info");
    btn_unLock = UiBind::Control<engine::Button>(*view, "btn_unLock");
    // Values only: the close hides the window and the unlock rebuilds other lists inside this click.
    if (closeWin)
        btn_unLock->AddListener(std::move(closeWin));
}

void View_TecField::TecPrefab::SetTecPrefab(int tecId) {
    // Looked up before anything is changed, so a missing row throws with the id and texts still as
    // they were.
    const TecData& tec = UiLookups::Tec(tecId);
    _tecId = tecId;
    UiBind::SetText(text_title, tec.Title);
    UiBind::SetText(text_info, tec.Info);
    // Captures the id alone and calls a static method, so the click does not need this item to
    // outlive the close. Listeners add up, so a second fill would unlock both techs on one click.
    if (engine::Button* button = btn_unLock.Get())
        button->AddListener([tecId] { UnlockTec(tecId); });
}

void View_TecField::TecPrefab::UnlockTec(int tecId) {
    Game::AudioManager().PlayClick();
    Game::GetController<StageController>().UnlockTec(tecId);
}
