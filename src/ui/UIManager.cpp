/*
 * Builds the game's pages, bars and overlays from the views the scene assigned, then moves between
 * them. Init must finish before any navigation: it creates the pages, hands them callbacks into
 * this manager and last subscribes to game events. From then on control comes back through those
 * callbacks (tab buttons, start and end of a war, help) and through the events, which open the
 * reward window or toggle the overlays. The manager owns the pages, and the callbacks capture it
 * by raw pointer.
 */
#include "ui/UIManager.h"

#include "core/assets/AudioManager.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/util/Random.h"
#include "ui/bars/Ui_Bottom.h"
#include "ui/bars/Ui_Top.h"
#include "ui/chest/Page_Chest.h"
#include "ui/hero/Page_Hero.h"
#include "ui/main/Page_Main.h"
#include "ui/overlays/Page_NetworkRequest.h"
#include "ui/overlays/Page_NetworkRequestFailed.h"
#include "ui/overlays/Page_PullSaves.h"
#include "ui/overlays/Page_Tips.h"
#include "ui/reward/Window_Reward.h"
#include "ui/setting/Page_Setting.h"
#include "ui/small/Page_Help.h"
#include "ui/small/Page_PlatformLogin.h"
#include "ui/small/Page_Rank.h"
#include "ui/war/Page_War.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int kMenuMusic = 1;

// Turns an unassigned view into an exception that names the screen, before a page is built on a
// null pointer.
AOT::Views::View* Screen(const engine::Handle<AOT::Views::View>& view, const char* name) {
    AOT::Views::View* v = view.Get();
    if (!v)
        throw std::logic_error(std::string("UIManager: the screen ") + name + " is not set");
    return v;
}

// Guards the pointers that stay null until Init, so an early call throws with the page's name.
template <class P> P& Built(const std::unique_ptr<P>& page, const char* name) {
    if (!page)
        throw std::logic_error(std::string("UIManager: ") + name + " is not built (Init has not run)");
    return *page;
}

} // namespace

// Empty actions are filled before any page receives them, so the pages get callable functions
// throughout.
UIManager::UIManager(std::unique_ptr<engine::IRandom> random, MenuActions actions)
    : _random(std::move(random)), _actions(actions.WithFallbacks()) {
    // Tests the member, because the parameter has already been moved from.
    if (!_random)
        throw std::invalid_argument("UIManager: random = null!");
}

// Defined here because the header only forward-declares the page types, and unique_ptr needs them
// complete to delete them.
UIManager::~UIManager() = default;

// Meant to run once: a second run would replace the pages, leaving references from the getters
// dangling, and would register the handlers again.
void UIManager::Init() {
    engine::Log::Info("UIManager初始化");
    // The callbacks handed out here reach pages and bars that are built further down, so a page
    // must not invoke them from its constructor.
    _pageMain = std::make_unique<Page_Main>(
        Screen(page_main, "page_main"), [this] { ToPageWar(); }, [this] { ShowHelp1(); }, _actions,
        _random->Fork(), true);
    _pageWar = std::make_unique<Page_War>(
        Screen(page_war, "page_war"), [this] { ToPageMainAndOpenWinReward(); }, [this] { ShowHelp2(); },
        [this] { ShowHelp3(); }, [this] { ShowHelp4(); }, _actions.playRewardVideoAd, false);
    _pageHero = std::make_unique<Page_Hero>(Screen(page_hero, "page_hero"), false);
    _pageRank = std::make_unique<Page_Rank>(Screen(page_rank, "page_rank"), false);
    _pageSetting = std::make_unique<Page_Setting>(Screen(page_setting, "page_setting"), _actions, false);
    _pageChest =
        std::make_unique<Page_Chest>(Screen(page_chest, "page_chest"), _actions, _random->Fork(), false);
    _uiTop = std::make_unique<Ui_Top>(Screen(ui_top, "ui_top"), true);
    _uiBottom = std::make_unique<Ui_Bottom>(
        Screen(ui_bottom, "ui_bottom"), [this] { SwitchPageChest(); }, [this] { SwitchPageHero(); },
        [this] { SwitchPageMain(); }, [this] { SwitchPageRank(); }, [this] { SwitchPageSetting(); }, true);
    _windowReward = std::make_unique<Window_Reward>(Screen(window_reward, "window_reward"), false);
    _pageTips = std::make_unique<Page_Tips>(Screen(page_tips, "page_tips"), true);
    _pageHelp = std::make_unique<Page_Help>(Screen(page_help, "page_help"), false);
    _pagePullSaves = std::make_unique<Page_PullSaves>(Screen(page_pullSaves, "page_pullSaves"), true);
    _pageNetworkRequest = std::make_unique<Page_NetworkRequest>(
        Screen(page_networkRequest, "page_networkRequest"), _random->Fork(), false);
    _pageNetworkRequestFailed = std::make_unique<Page_NetworkRequestFailed>(
        Screen(page_networkRequestFailed, "page_networkRequestFailed"), false);
    _pagePlatformLogin =
        std::make_unique<Page_PlatformLogin>(Screen(page_platformLogin, "page_platformLogin"), false);
    // Comes last because the handlers use the page pointers without a null test. If a screen is
    // missing, the exception leaves before anything is subscribed.
    SubscribeHandlers();
}

void UIManager::SubscribeHandlers() {
    using AOT::Utls::ObjectBag;
    // The lambdas capture `this`, so each registration is tied to this component's lifetime.
    const engine::Lifetime life = Life();
    Game::RegEvent(GameEvents::P_ChestManager_OpenChest, life, [this](const ObjectBag&) {
        // Chest, skipped war, gift code and finished war share this one window; each path shows it
        // first and then picks its contents.
        _windowReward->Show();
        _windowReward->SetChestRewardWin();
    });
    Game::RegEvent(GameEvents::SkipWar, life, [this](const ObjectBag&) {
        _windowReward->Show();
        _windowReward->SetSkipRewardWin();
    });
    Game::RegEvent(GameEvents::OpenCDKey, life, [this](const ObjectBag&) {
        _windowReward->Show();
        _windowReward->SetCDKeyRewardWin();
    });
    Game::RegEvent(GameEvents::IsNetworkRequestFailed, life, [this](const ObjectBag& bag) {
        _pageNetworkRequestFailed->GetGameObject().SetActive(bag.Get<bool>(0));
    });
    // The first value in the bag is the on/off state. SetWords runs for both, so the words are
    // also set when the page is being switched off.
    Game::RegEvent(GameEvents::IsNetworkRequest, life, [this](const ObjectBag& bag) {
        _pageNetworkRequest->GetGameObject().SetActive(bag.Get<bool>(0));
        _pageNetworkRequest->SetWords();
    });
    // The flag is inverted: success (true) hides the loading overlay, and failure (false) shows
    // it.
    Game::RegEvent(GameEvents::IsPullSavesSuccess, life, [this](const ObjectBag& bag) {
        _pagePullSaves->GetGameObject().SetActive(!bag.Get<bool>(0));
    });
    Game::RegEvent(GameEvents::showTips, life,
                   [this](const ObjectBag& bag) { _pageTips->ShowTips(bag.Get<int>(0)); });
}

// The table fixes the order of the calls. For Tab::Main it runs chest Hide, hero Hide, main Show,
// rank Hide, setting Hide; for Tab::Chest the new page is shown before the others are hidden.
void UIManager::SwitchTo(Tab tab) {
    const std::pair<Tab, AOT::BaseUis::UiBase*> pages[] = {
        {Tab::Chest, _pageChest.get()}, {Tab::Hero, _pageHero.get()},       {Tab::Main, _pageMain.get()},
        {Tab::Rank, _pageRank.get()},   {Tab::Setting, _pageSetting.get()},
    };
    // A separate pass, so that a missing page throws before any page has been shown or hidden.
    for (const auto& [which, page] : pages)
        if (!page)
            throw std::logic_error("UIManager: the tab pages are not built (Init has not run)");
    for (const auto& [which, page] : pages) {
        if (which == tab)
            page->Show();
        else
            page->Hide();
    }
}

void UIManager::SwitchPageChest() {
    SwitchTo(Tab::Chest);
}
void UIManager::SwitchPageHero() {
    SwitchTo(Tab::Hero);
}
void UIManager::SwitchPageMain() {
    SwitchTo(Tab::Main);
}
void UIManager::SwitchPageRank() {
    SwitchTo(Tab::Rank);
}
void UIManager::SwitchPageSetting() {
    SwitchTo(Tab::Setting);
}

// Hides the main page and the bars but no other tab page. Only the first page is checked; the rest
// rely on a completed Init.
void UIManager::ToPageWar() {
    Built(_pageWar, "Page_War").Show();
    _pageMain->Hide();
    _uiTop->Hide();
    _uiBottom->Hide();
}

// Does not touch Page_War itself. The reward window is shown after the main page and bars, then
// filled with the stage reward.
void UIManager::ToPageMainAndOpenWinReward() {
    Built(_pageMain, "Page_Main").Show();
    _uiTop->Show();
    _uiBottom->Show();
    _windowReward->Show();
    _windowReward->SetStageRewardWin();
    Game::AudioManager().PlayMusic(kMenuMusic);
}

// One page serves every help picture; it is activated before the picture is chosen.
void UIManager::ShowHelp(int i) {
    Page_Help& help = Built(_pageHelp, "Page_Help");
    help.GetGameObject().SetActive(true);
    help.ShowHelp(i);
}

// These wrappers fit the callbacks without arguments that Init hands out: picture 1 to the main
// page, 2 to 4 to the war page.
void UIManager::ShowHelp1() {
    ShowHelp(1);
}
void UIManager::ShowHelp2() {
    ShowHelp(2);
}
void UIManager::ShowHelp3() {
    ShowHelp(3);
}
void UIManager::ShowHelp4() {
    ShowHelp(4);
}

// This getter and those below throw before Init. Their references belong to the manager and must
// not outlive it.
Page_Main& UIManager::PageMain() const {
    return Built(_pageMain, "Page_Main");
}
Page_War& UIManager::PageWar() const {
    return Built(_pageWar, "Page_War");
}
Page_Hero& UIManager::PageHero() const {
    return Built(_pageHero, "Page_Hero");
}
Page_Chest& UIManager::PageChest() const {
    return Built(_pageChest, "Page_Chest");
}
Page_Setting& UIManager::PageSetting() const {
    return Built(_pageSetting, "Page_Setting");
}
Window_Reward& UIManager::WindowReward() const {
    return Built(_windowReward, "Window_Reward");
}
Page_Tips& UIManager::PageTips() const {
    return Built(_pageTips, "Page_Tips");
}
Page_Help& UIManager::PageHelp() const {
    return Built(_pageHelp, "Page_Help");
}
