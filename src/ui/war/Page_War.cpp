/*
 * Builds the battle screen's sub-views from named children of one page view, then links player
 * buttons and run events to handlers that switch views and call controllers. Buttons reach the
 * page through the lambdas given to the views; run events come in through SubscribeEvents. A
 * battle goes from the prepare bar through OnBattleStart to the battle view; Battle_Win opens the
 * finish banner, whose callback runs OnBattleFinish and brings the prepare bar back. The pause
 * window's two callbacks both release the pause that OnWarPause sets. Hero ids are checked through
 * RosterHero before use, because an id can outlive its roster entry.
 */
#include "ui/war/Page_War.h"

#include "core/assets/AudioManager.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "core/views/View.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"
#include "run/controllers/StageHeroController.h"
#include "run/controllers/StagePlayerSpawnController.h"
#include "run/stage/Stage.h"
#include "ui/war/View_BossComing.h"
#include "ui/war/View_BuyHeroWin.h"
#include "ui/war/View_FinishStage.h"
#include "ui/war/View_HeroUpGradeWin.h"
#include "ui/war/View_Main.h"
#include "ui/war/View_PauseWin.h"
#include "ui/war/View_Playing.h"
#include "ui/war/View_Prepare.h"
#include "ui/war/View_RankWin.h"
#include "ui/war/View_StageHeroCardInfoWin.h"
#include "ui/war/View_StartStage.h"
#include "ui/war/View_StoryWin.h"
#include "ui/war/View_UnlockTecWin.h"
#include "ui/war/View_UpgradeTecWin.h"
#include "ui/war/View_WarDefeatWin.h"
#include "ui/war/View_WarVictoryWin.h"

namespace {

constexpr int kStoryChestReward = 2;

// A view that is not built yet is skipped, so a handler that runs during construction does nothing
// here.
template <class V> void ShowView(const std::unique_ptr<V>& view) {
    if (view)
        view->Show();
}

// Same null rule as ShowView. Callers do not ask whether the view is open: the page's show and
// hide run it over views that may be closed already.
template <class V> void HideView(const std::unique_ptr<V>& view) {
    if (view)
        view->Hide();
}

// Get returns a reference, so the pointer is never null; the views get it without owning it.
AOT::Views::View* Child(AOT::Views::IView& page, std::string_view name) {
    return &page.Get<AOT::Views::View>(name);
}

// The roster hero with that id in the current run, or null (no run, or the hero left the roster).
StageHero* RosterHero(int heroId) {
    ::World* world = Game::TryWorld();
    // There may be no world, and a world may have no stage: both are ruled out before Stage() is
    // called.
    if (!world || !world->HasStage())
        return nullptr;
    // The pointer is good only until the roster changes. Keep the id across such a call and look
    // the hero up again, as the sale does.
    return world->Stage().StageHeroManager.GetStageHero(heroId);
}

} // namespace

// The page view is dereferenced for each child lookup, so it must not be null. help3 is moved
// straight into view_playing and has no field, while _help2 and _help4 are stored and copied to
// their views.
Page_War::Page_War(AOT::Views::IView* view, Callback toPageMain, Callback help2, Callback help3,
                   Callback help4, std::function<void(int rewardId)> playRewardVideoAd, bool display)
    : UiBase(view, display, "Page_War"), _toPageMain(std::move(toPageMain)), _help2(std::move(help2)),
      _help4(std::move(help4)), _playRewardVideoAd(std::move(playRewardVideoAd)) {
    // Shared by the defeat and victory windows. The page hides itself before the main page's
    // callback runs, and an empty callback just leaves it hidden. The lambda holds a raw this,
    // which is fine for windows the page itself owns.
    const auto toMain = [this] {
        Hide();
        if (_toPageMain)
            _toPageMain();
    };
    view_main = std::make_unique<View_Main>(
        Child(*view, "view_main"), [this] { OnWarPause(); }, true);
    // The prepare bar gets callbacks only: starting the battle and opening shops or card windows
    // stay with this page, which owns those other views.
    view_prepare = std::make_unique<View_Prepare>(
        Child(*view, "view_prepare"), [this] { OnBattleStart(); }, [this] { ShowBuyTecWin(); },
        [this] { ShowBuyHeroWin(); }, [this](int heroId) { ShowStageHeroInfoWin(heroId); },
        [this](int machineId) { ShowStageMachineInfoWin(machineId); }, _help2, true);
    view_playing = std::make_unique<View_Playing>(Child(*view, "view_playing"), std::move(help3), false);
    view_startStage = std::make_unique<View_StartStage>(Child(*view, "view_startStage"), false);
    // This callback is the step from a won battle back to preparing; no event handler in this file
    // calls OnBattleFinish.
    view_finishStage = std::make_unique<View_FinishStage>(
        Child(*view, "view_finishStage"), [this] { OnBattleFinish(); }, false);
    view_bossComing = std::make_unique<View_BossComing>(Child(*view, "view_bossComing"), false);
    view_pauseWin = std::make_unique<View_PauseWin>(
        Child(*view, "view_pauseWin"), [this] { OnWarExitInPause(); }, [this] { OnWarContinue(); }, true);
    view_warDefeatWin = std::make_unique<View_WarDefeatWin>(Child(*view, "view_warDefeatWin"), toMain, true);
    view_warVictoryWin =
        std::make_unique<View_WarVictoryWin>(Child(*view, "view_warVictoryWin"), toMain, true);
    // The window hands back the id it was given, and the sale closes the window itself.
    view_stageHeroCardInfoWin = std::make_unique<View_StageHeroCardInfoWin>(
        Child(*view, "view_stageHeroCardInfoWin"), [this](int heroId) { SellStageCardAndHero(heroId); },
        _help4, false);
    view_heroUpGradeWin = std::make_unique<View_HeroUpGradeWin>(Child(*view, "view_heroUpGradeWin"), false);
    view_upgradeTecWin = std::make_unique<View_UpgradeTecWin>(Child(*view, "view_upgradeTecWin"), false);
    view_unlockTecWin = std::make_unique<View_UnlockTecWin>(Child(*view, "view_unlockTecWin"), false);
    view_rankWin = std::make_unique<View_RankWin>(
        Child(*view, "view_rankWin"), [this] { OnRankWinExit(); }, [this] { OnRankWinContinue(); }, false);
    // The hero shop is built before the story-chest window.
    view_buyHeroWin = std::make_unique<View_BuyHeroWin>(Child(*view, "view_buyHeroWin"), false);
    view_storyWin = std::make_unique<View_StoryWin>(
        Child(*view, "view_storyWin"), [this] { PlayAd(); }, false);
    // Subscribed last: HideShopping and ShowShopping use view_prepare without a null check, so an
    // event must not arrive before the views exist.
    SubscribeEvents();
}

// Defined here because the unique_ptr fields need the complete view types, which the header only
// declares.
Page_War::~Page_War() = default;

void Page_War::SubscribeEvents() {
    using AOT::Utls::ObjectBag;
    // The handlers capture this, so each subscription is tied to both the screen view's life and
    // the page's own; the end of either one ends it.
    const engine::Lifetime life = GetView().Life().And(Life());
    // Only the change to Prepare matters here; other modes leave the views as they are.
    Game::RegEvent(GameEvents::GameMode_Change, life, [this](const ObjectBag&) {
        if (Game::Mode() == GameModes::Prepare)
            ShowView(view_prepare);
    });
    Game::RegEvent(GameEvents::War_Win, life, [this](const ObjectBag&) { ShowView(view_warVictoryWin); });
    // A war lost during a won stage's countdown ends the countdown, so its finish never reaches the next war.
    Game::RegEvent(GameEvents::War_Fail, life, [this](const ObjectBag&) {
        HideView(view_finishStage);
        ShowView(view_warDefeatWin);
    });
    // A won battle opens the finish banner; the victory window waits for War_Win.
    Game::RegEvent(GameEvents::Battle_Win, life, [this](const ObjectBag&) { FinishStage(); });
    Game::RegEvent(GameEvents::Stage_ShowRankWin, life, [this](const ObjectBag&) { ShowView(view_rankWin); });
    Game::RegEvent(GameEvents::Stage_ShowTecStore, life, [this](const ObjectBag&) { ShowTecStore(); });
    // Slot 0 of the bag must hold the hero id as an int.
    Game::RegEvent(GameEvents::Stage_HeroUp, life,
                   [this](const ObjectBag& bag) { OnHeroUp(bag.Get<int>(0)); });
    Game::RegEvent(GameEvents::CombatUnit_Click, life, [this](const ObjectBag&) { HideShopping(); });
    Game::RegEvent(GameEvents::Coin_PickUp, life, [this](const ObjectBag&) { PickUpCoin(); });
    Game::RegEvent(GameEvents::Item_PickUp, life, [this](const ObjectBag&) { PickUpItem(); });
    Game::RegEvent(GameEvents::Stage_ItemChest_PickUp, life, [this](const ObjectBag&) {
        HideShopping();
        ShowView(view_storyWin);
    });
    Game::RegEvent(GameEvents::Tomb_PickUp, life, [this](const ObjectBag&) { PickUpTomb(); });
    // Slot 0 is an int here too, and goes to the banner unchanged.
    Game::RegEvent(GameEvents::Boss_Come, life, [this](const ObjectBag& bag) {
        if (view_bossComing)
            view_bossComing->SetViewAndShow(bag.Get<int>(0));
    });
    // The story window stays open after PlayAd has asked for the video and closes on this event.
    Game::RegEvent(GameEvents::AdOnRewardVerify_2, life,
                   [this](const ObjectBag&) { HideView(view_storyWin); });
}

// Runs on hide as well as on show, so view_main and view_prepare are already in their opening
// state when the page comes back.
void Page_War::ResetViews() {
    ShowView(view_main);
    ShowView(view_prepare);
}

// Puts the page in its state before a battle, whatever was open. ShowShopping follows ResetViews
// because it works on the prepare bar that was just shown.
void Page_War::OnUiShow() {
    ResetViews();
    ShowShopping();
    HideView(view_startStage);
    HideView(view_finishStage);
    HideView(view_pauseWin);
    HideView(view_warDefeatWin);
    HideView(view_warVictoryWin);
    HideView(view_stageHeroCardInfoWin);
    HideView(view_upgradeTecWin);
    HideView(view_unlockTecWin);
    HideView(view_buyHeroWin);
}

// Every war ends here; the popups the show does not reset go too, so none of them greets the next war.
void Page_War::OnUiHide() {
    ResetViews();
    HideView(view_startStage);
    HideView(view_finishStage);
    HideView(view_pauseWin);
    HideView(view_warDefeatWin);
    HideView(view_warVictoryWin);
    HideView(view_stageHeroCardInfoWin);
    HideView(view_upgradeTecWin);
    HideView(view_unlockTecWin);
    HideView(view_buyHeroWin);
    // These last five views are closed only here, not in OnUiShow. A new view that can open during
    // a war needs a line in this group or in both lists.
    HideView(view_playing);
    HideView(view_bossComing);
    HideView(view_heroUpGradeWin);
    HideView(view_rankWin);
    HideView(view_storyWin);
}

void Page_War::ShowShopping() {
    view_prepare->ShowShopping();
}

// Called for a click on a unit and for each pick-up (coin, item, chest, tomb).
void Page_War::HideShopping() {
    view_prepare->HideShopping();
}

void Page_War::ShowTecStore() {
    ShowView(view_upgradeTecWin);
    // Shown before its list is filled, because InitSetTecList may close it again; the other way
    // round, Show would reopen a window with nothing to offer.
    ShowView(view_unlockTecWin);
    // With nothing left to unlock the unlock window shuts again: the upgrade window opens alone.
    view_unlockTecWin->InitSetTecList();
}

// The views change over before StartBattle, so whatever the controller sets off while starting
// meets the battle view, not the prepare bar.
void Page_War::OnBattleStart() {
    HideView(view_prepare);
    ShowView(view_playing);
    ShowView(view_startStage);
    Game::GetController<StageController>().StartBattle();
}

// Mirrors OnBattleStart: the views go back first, then the controller closes the battle.
void Page_War::OnBattleFinish() {
    HideView(view_finishStage);
    ShowView(view_prepare);
    HideView(view_playing);
    Game::GetController<StageController>().FinishBattle();
}

void Page_War::OnWarPause() {
    ShowView(view_pauseWin);
    Game::GetController<StageController>().StagePause(true);
}

void Page_War::OnWarExitInPause() {
    // The pause is released before the war is left, so that it does not carry over into the exit.
    Game::GetController<StageController>().StagePause(false);
    Game::GetController<MainController>().ExitWar();
    HideView(view_pauseWin);
}

void Page_War::OnWarContinue() {
    Game::GetController<StageController>().StagePause(false);
    HideView(view_pauseWin);
}

// Unlike the pause window's handlers, neither of the rank window's two touches the pause state.
void Page_War::OnRankWinExit() {
    Game::GetController<MainController>().ExitWar();
    HideView(view_rankWin);
}

void Page_War::OnRankWinContinue() {
    HideView(view_rankWin);
}

// Opens the upgrade window alone, whereas ShowTecStore also offers the unlock window.
void Page_War::ShowBuyTecWin() {
    ShowView(view_upgradeTecWin);
}

void Page_War::ShowBuyHeroWin() {
    ShowView(view_buyHeroWin);
}

void Page_War::ShowStageHeroInfoWin(int heroId) {
    if (!RosterHero(heroId) || !view_stageHeroCardInfoWin)
        return;
    view_stageHeroCardInfoWin->Show();
    // SetStageCardInfoWin takes no arguments, so the hero has to be set before it is called.
    view_stageHeroCardInfoWin->SetStageHero(heroId);
    view_stageHeroCardInfoWin->SetStageCardInfoWin();
}

void Page_War::ShowStageMachineInfoWin(int) {}

// Closes the window, reads the price, clears the field, then the roster, and pays last. With a
// price of 30 the coins rise by 30 whether or not the hero had a unit on the field.
void Page_War::SellStageCardAndHero(int heroId) {
    StageHero* hero = RosterHero(heroId);
    // A second sale of the same id ends here, before any coin is paid.
    if (!hero) {
        engine::Log::Warning("Page_War: hero " + engine::FormatInt(heroId) + " is not in the roster to sell");
        return;
    }
    HideView(view_stageHeroCardInfoWin);
    // The price is read while the entry is still in the roster: leaving it ends the entry.
    const int price = hero->GetSellPrice();
    ::Stage& stage = Game::World().Stage();
    // Null when the hero has no unit on the field; the sale then goes on with the roster alone.
    if (CombatHero* unit = stage.CombatHeroManager.GetCombatHero(heroId))
        Game::GetController<StagePlayerSpawnController>().RemoveCombatHero(*unit);
    // Looked up again because removing the unit may have changed the roster; `hero` must not be
    // used from here on.
    if (StageHero* still = RosterHero(heroId))
        Game::GetController<StageHeroController>().RemoveStageCardList(*still);
    Game::GetController<StageController>().IncreaseCoin(price);
}

// Only announces the win with banner and sounds. The stage controller hears of it later, in
// OnBattleFinish.
void Page_War::FinishStage() {
    ShowView(view_finishStage);
    Game::AudioManager().PlayFireWorks();
    Game::AudioManager().PlayWowo();
}

void Page_War::OnHeroUp(int heroId) {
    if (!RosterHero(heroId)) {
        engine::Log::Warning("Page_War: hero " + engine::FormatInt(heroId) +
                             " went up but is not in the roster");
        return;
    }
    // Paused only after the roster check, so an unknown id cannot leave the game standing still.
    // Nothing in this handler resumes it.
    Game::GetController<StageController>().StagePause(true);
    if (view_stageHeroCardInfoWin) {
        view_stageHeroCardInfoWin->Show();
        view_stageHeroCardInfoWin->SetStageHero(heroId);
        view_stageHeroCardInfoWin->SetStageCardInfoWin();
    }
    // Opened after the card window. Here the hero is set before Show, the reverse of the card
    // window's order.
    if (view_heroUpGradeWin) {
        view_heroUpGradeWin->SetStageHero(heroId);
        view_heroUpGradeWin->Show();
    }
    Game::AudioManager().PlayEncourage5();
}

// The three pick-up handlers share one shape: fold the shop away, then pass the controller the
// value Game returns for that kind of pick-up. Nothing is read from the event's bag.
void Page_War::PickUpCoin() {
    HideShopping();
    Game::GetController<StageController>().PickUpCoin(Game::GetWandControlToPickUpCoin());
}

void Page_War::PickUpItem() {
    HideShopping();
    Game::GetController<StageController>().PickUpItem(Game::GetWandControlToPickUpItem());
}

void Page_War::PickUpTomb() {
    HideShopping();
    Game::GetController<StageController>().PickUpTomb(Game::GetWandControlToPickUpTomb());
}

// Without a callback the button does nothing and the story window stays open.
void Page_War::PlayAd() {
    if (_playRewardVideoAd)
        _playRewardVideoAd(kStoryChestReward);
}
