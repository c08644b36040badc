/*
 * Fills one list item with a tech's texts and sends its upgrade click back to the run. Set()
 * writes the bound controls and keeps the tech's id; the click passes that id to UpGrade(), which
 * looks the tech up afresh and hands it to the stage controller. No pointer to the tech is kept,
 * so none can dangle between the fill and the click.
 */
#include "ui/war/View_UpgradeTecField_TecPrefab.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/controllers/StageController.h"
#include "run/stage/Stage.h"
#include "run/tecs/StageTec.h"
#include "ui/UiBind.h"

View_UpgradeTecField::TecPrefab::TecPrefab(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "TecPrefab") {
    img_img = UiBind::Object(*view, "img_img");
    text_title = UiBind::Control<engine::Text>(*view, "text_title");
    text_level = UiBind::Control<engine::Text>(*view, "text_level");
    text_levelLimit = UiBind::Control<engine::Text>(*view, "text_levelLimit");
    text_info = UiBind::Control<engine::Text>(*view, "text_info");
    text_effectA = UiBind::Control<engine::Text>(*view, "text_effectA");
    text_effectB = UiBind::Control<engine::Text>(*view, "text_effectB");
    text_costCoin = UiBind::Control<engine::Text>(*view, "text_costCoin");
    text_costExp = UiBind::Control<engine::Text>(*view, "text_costExp");
    btn_up = UiBind::Control<engine::Button>(*view, "btn_up");
}

void View_UpgradeTecField::TecPrefab::Set(const StageTec& tec) {
    _tecId = tec.TecBaseInfo.TecId;
    UiBind::SetText(text_title, tec.TecBaseInfo.Title);
    UiBind::SetText(text_level, engine::FormatInt(tec.Level));
    UiBind::SetText(text_levelLimit, engine::FormatInt(tec.LevelLimit));
    UiBind::SetText(text_info, tec.TecBaseInfo.Info);
    UiBind::SetText(text_effectA, engine::FormatInt(tec.GetTecEffectA()));
    UiBind::SetText(text_effectB, engine::FormatInt(tec.GetTecEffectB()));
    UiBind::SetText(text_costCoin, engine::FormatInt(tec.GetCostCoinNow()));
    UiBind::SetText(text_costExp, engine::FormatInt(tec.GetCostExpNow()));
    // Without a button the texts are still filled and only the click is left out.
    if (engine::Button* button = btn_up.Get()) {
        // Old listeners go first: after a second Set() one click would otherwise upgrade twice, or
        // upgrade the tech shown before.
        button->RemoveAllListeners();
        // The id, not this item: the upgrade's list event rebuilds the list inside the click.
        button->AddListener([tecId = _tecId] {
            Game::AudioManager().PlayClick();
            UpGrade(tecId);
        });
    }
}

// Works from the id alone. The run may have ended or the tech may be missing by the time of the
// click; either case is logged and changes nothing.
void View_UpgradeTecField::TecPrefab::UpGrade(int tecId) {
    if (!Game::World().HasStage()) {
        engine::Log::Error("TecPrefab: an upgrade without a run");
        return;
    }
    StageTec* tec = Game::World().Stage().StageTecManager.GetTec(tecId);
    if (!tec) {
        engine::Log::Error("TecPrefab: tech " + engine::FormatInt(tecId) + " is not unlocked in this run");
        return;
    }
    Game::GetController<StageController>().UpGradeTec(*tec);
}
