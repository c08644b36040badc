/*
 * Turns one kept hero id into a filled window and sends button clicks and roster events to the
 * right place. The constructor binds the four sub-views and the buttons from the window's own
 * children and registers the events. After that, data flows from SetStageHero to
 * SetStageCardInfoWin, which resolves the id and hands the hero to the sub-views. SetStageHero by
 * itself draws nothing, so the fill has to follow it. Two of the events redraw the whole window,
 * the other two just the sub-view whose data changed.
 */
#include "ui/war/View_StageHeroCardInfoWin.h"

#include "core/assets/AudioManager.h"
#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "run/controllers/StageController.h"
#include "run/roster/StageHero.h"
#include "ui/UiBind.h"
#include "ui/war/StageHeroLookup.h"
#include "ui/war/View_BaseInfo.h"
#include "ui/war/View_Equipments.h"
#include "ui/war/View_SkillInfo.h"
#include "ui/war/View_Stats.h"

View_StageHeroCardInfoWin::View_StageHeroCardInfoWin(AOT::Views::IView* view,
                                                     std::function<void(int heroId)> sellStageCardAndHero,
                                                     std::function<void()> help4, bool display)
    : UiBase(view, display, "View_StageHeroCardInfoWin"),
      _sellStageCardAndHero(std::move(sellStageCardAndHero)) {
    view_baseInfo = std::make_unique<View_BaseInfo>(&view->Get<AOT::Views::View>("view_baseInfo"), true);
    view_stats = std::make_unique<View_Stats>(&view->Get<AOT::Views::View>("view_stats"), true);
    view_skillInfo = std::make_unique<View_SkillInfo>(&view->Get<AOT::Views::View>("view_skillInfo"), true);
    view_equipments =
        std::make_unique<View_Equipments>(&view->Get<AOT::Views::View>("view_equipments"), true);
    btn_closeWin = UiBind::Control<engine::Button>(*view, "btn_closeWin");
    btn_sell = UiBind::Control<engine::Button>(*view, "btn_sell");
    btn_callBack = UiBind::Control<engine::Button>(*view, "btn_callBack");
    // The button's object is held beside its control because ShowCallBackForStatus switches the
    // object active or inactive.
    _callBackObject = UiBind::Object(*view, "btn_callBack");
    text_callBackCost = UiBind::Control<engine::Text>(*view, "text_callBackCost");
    btn_help = UiBind::Control<engine::Button>(*view, "btn_help");
    // Written once from the config; no later refresh touches this text.
    UiBind::SetText(text_callBackCost, engine::FormatInt(Game::Config().StageHeroCallBackCost));

    btn_closeWin->AddListener(Life(), [this] { CloseWin(); });
    btn_sell->AddListener(Life(), [this] {
        Game::AudioManager().PlayClick();
        // The id goes out without a roster lookup, so the callback may get one that has already
        // left the roster.
        if (_stageHero && _sellStageCardAndHero)
            _sellStageCardAndHero(*_stageHero);
    });
    btn_callBack->AddListener(Life(), [this] { CallBack(); });
    btn_help->AddListener(Life(), [help4 = std::move(help4)] {
        Game::AudioManager().PlayClick();
        if (help4)
            help4();
    });

    // The handlers below capture this and reach into the sub-views, so they are tied to the view's
    // lifetime as well as this object's.
    const engine::Lifetime life = view->GetView().Life().And(Life());
    Game::RegEvent(GameEvents::Stage_StageHeroManager_Update, life,
                   [this](const AOT::Utls::ObjectBag&) { SetStageCardInfoWin(); });
    // A combat unit change redraws the stats alone; card, skill and equipment stay as drawn.
    Game::RegEvent(GameEvents::Stage_StageHeroCombatUnit_Update, life, [this](const AOT::Utls::ObjectBag&) {
        if (const ::StageHero* hero = StageHeroLookup::Find(_stageHero))
            view_stats->SetStats(*hero);
    });
    Game::RegEvent(GameEvents::Stage_StageHeroBaseInfo_Update, life,
                   [this](const AOT::Utls::ObjectBag&) { SetStageCardInfoWin(); });
    Game::RegEvent(GameEvents::Stage_StageHeroEqManager_Update, life, [this](const AOT::Utls::ObjectBag&) {
        if (const ::StageHero* hero = StageHeroLookup::Find(_stageHero))
            view_equipments->SetEqList(*hero);
    });
}

View_StageHeroCardInfoWin::~View_StageHeroCardInfoWin() = default;

void View_StageHeroCardInfoWin::SetStageCardInfoWin() {
    const ::StageHero* hero = StageHeroLookup::Find(_stageHero);
    // Returning before the first setter leaves the previous hero's texts and the call-back button
    // as they were.
    if (!hero)
        return;
    view_baseInfo->SetBaseInfo(*hero);
    view_stats->SetStats(*hero);
    view_skillInfo->SetSkillInfo(*hero);
    view_equipments->SetEqList(*hero);
    ShowCallBackForStatus();
}

void View_StageHeroCardInfoWin::OnUiShow() {
    Game::GetController<StageController>().StagePause(true);
    view_equipments->ClearInfo();
}

void View_StageHeroCardInfoWin::OnUiHide() {
    // Resuming here as well covers a hide that does not come through CloseWin, such as the one
    // that follows a sale.
    Game::GetController<StageController>().StagePause(false);
    view_equipments->ClearChoice();
}

void View_StageHeroCardInfoWin::CloseWin() {
    Game::GetController<StageController>().StagePause(false);
    Hide();
}

void View_StageHeroCardInfoWin::CallBack() {
    Game::AudioManager().PlayClick();
    if (::StageHero* hero = StageHeroLookup::Find(_stageHero))
        Game::GetController<StageController>().CallBackHero(*hero);
    // Read again after the controller call: if the status is still Death the button stays,
    // otherwise it goes. It also runs when the lookup failed, which hides the button.
    ShowCallBackForStatus();
}

void View_StageHeroCardInfoWin::ShowCallBackForStatus() {
    const ::StageHero* hero = StageHeroLookup::Find(_stageHero);
    // The null test comes first, so a missing hero gives false instead of a dereference.
    UiBind::SetActive(_callBackObject, hero && hero->StageCardStatus == StageCardStatus::Death);
}
