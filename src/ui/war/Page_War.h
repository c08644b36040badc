#pragma once

#include "core/views/UiBase.h"

#include <functional>
#include <memory>

class View_Main;
class View_Playing;
class View_StartStage;
class View_FinishStage;
class View_BossComing;
class View_PauseWin;
class View_WarDefeatWin;
class View_WarVictoryWin;
class View_StageHeroCardInfoWin;
class View_HeroUpGradeWin;
class View_RankWin;
class View_StoryWin;
class View_Prepare;
class View_UpgradeTecWin;
class View_UnlockTecWin;
class View_BuyHeroWin;

// The battle page: the HUD, the prepare bar, the battle view, three timed banners and ten windows over one
// screen template. It keeps no game state: it turns the run's events and the player's buttons into view
// changes and calls of the run controllers (fetched at each use). Heroes travel as their ids and are looked
// up in the roster at each use.
class Page_War final : public AOT::BaseUis::UiBase {
public:
    using Callback = std::function<void()>;

    // Builds the sixteen views in field order (the hero shop before the story-chest window), then
    // subscribes the page's fourteen events. toPageMain leaves for the main page; help2 to help4 open the
    // help pictures; playRewardVideoAd plays a rewarded video (the story chest's is reward 2).
    Page_War(AOT::Views::IView* view, Callback toPageMain, Callback help2, Callback help3, Callback help4,
             std::function<void(int rewardId)> playRewardVideoAd, bool display);
    ~Page_War() override;

    void OnBattleStart();
    void OnBattleFinish();
    void OnWarPause();
    void OnWarExitInPause();
    void OnWarContinue();
    void OnRankWinExit();
    void OnRankWinContinue();
    void ShowBuyTecWin();
    void ShowBuyHeroWin();
    // A hero id no longer in the roster does nothing.
    void ShowStageHeroInfoWin(int heroId);
    void ShowStageMachineInfoWin(int machineId);
    // The card window's sale: its unit leaves the field, the hero the roster, its price is paid.
    void SellStageCardAndHero(int heroId);
    void FinishStage();
    // A roster hero gained a grade: the game pauses, the card window and the pick window open.
    void OnHeroUp(int heroId);
    void PickUpCoin();
    void PickUpItem();
    void PickUpTomb();
    void PlayAd();

protected:
    void OnUiShow() override;
    void OnUiHide() override;

private:
    void SubscribeEvents();
    // Shows and hides the views both show and hide reset, in their order.
    void ResetViews();
    void ShowShopping();
    void HideShopping();
    void ShowTecStore();

    Callback _toPageMain;
    Callback _help2; // the prepare bar's help
    Callback _help4; // the card window's help
    std::function<void(int)> _playRewardVideoAd;

    // Field order (the hero shop is built before the story-chest window).
    std::unique_ptr<View_Main> view_main;
    std::unique_ptr<View_Prepare> view_prepare;
    std::unique_ptr<View_Playing> view_playing;
    std::unique_ptr<View_StartStage> view_startStage;
    std::unique_ptr<View_FinishStage> view_finishStage;
    std::unique_ptr<View_BossComing> view_bossComing;
    std::unique_ptr<View_PauseWin> view_pauseWin;
    std::unique_ptr<View_WarDefeatWin> view_warDefeatWin;
    std::unique_ptr<View_WarVictoryWin> view_warVictoryWin;
    std::unique_ptr<View_StageHeroCardInfoWin> view_stageHeroCardInfoWin;
    std::unique_ptr<View_HeroUpGradeWin> view_heroUpGradeWin;
    std::unique_ptr<View_UpgradeTecWin> view_upgradeTecWin;
    std::unique_ptr<View_UnlockTecWin> view_unlockTecWin;
    std::unique_ptr<View_RankWin> view_rankWin;
    std::unique_ptr<View_StoryWin> view_storyWin;
    std::unique_ptr<View_BuyHeroWin> view_buyHeroWin;
};
