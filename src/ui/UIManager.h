#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "ui/MenuActions.h"

#include <memory>

namespace engine {
class IRandom;
}
namespace AOT::Views {
class View;
}

class Page_Main;
class Page_War;
class Page_Hero;
class Page_Rank;
class Page_Setting;
class Page_Chest;
class Ui_Top;
class Ui_Bottom;
class Window_Reward;
class Page_Tips;
class Page_Help;
class Page_PullSaves;
class Page_NetworkRequest;
class Page_NetworkRequestFailed;
class Page_PlatformLogin;

// The page manager of the game scene, on the screen canvas: it builds every page, bar and window once
// (start-up step 6), switches the tab pages, hands the navigation callbacks to the pages and owns the global
// overlays (save loading, network wait, request failed, tips). The scene set-up assigns the fifteen screen
// views; the pages live as long as this component.
class UIManager final : public engine::Component {
public:
    // `random` is this manager's own stream: the network-wait page and every talk line fork from it.
    // `actions` reach the run model and the platform (src/app wires them).
    UIManager(std::unique_ptr<engine::IRandom> random, MenuActions actions);
    ~UIManager() override;

    // ---- the screens, set by the scene set-up ----
    engine::Handle<AOT::Views::View> page_main;
    engine::Handle<AOT::Views::View> page_war;
    engine::Handle<AOT::Views::View> page_hero;
    engine::Handle<AOT::Views::View> page_chest;
    engine::Handle<AOT::Views::View> page_rank;
    engine::Handle<AOT::Views::View> page_setting;
    engine::Handle<AOT::Views::View> ui_top;
    engine::Handle<AOT::Views::View> ui_bottom;
    engine::Handle<AOT::Views::View> window_reward;
    engine::Handle<AOT::Views::View> page_tips;
    engine::Handle<AOT::Views::View> page_help;
    engine::Handle<AOT::Views::View> page_pullSaves;
    engine::Handle<AOT::Views::View> page_networkRequest;
    engine::Handle<AOT::Views::View> page_networkRequestFailed;
    engine::Handle<AOT::Views::View> page_platformLogin;

    // Logs "UIManager初始化", builds the pages in their order, then subscribes the manager's handlers. A
    // missing screen or child throws (the start-up stops at step 6).
    void Init();

    // Show the named tab page and hide the other four, always in the order chest, hero, main, rank,
    // setting (hides of hidden pages run their OnUiHide too).
    void SwitchPageChest();
    void SwitchPageHero();
    void SwitchPageMain();
    void SwitchPageRank();
    void SwitchPageSetting();
    // The battle page alone.
    void ToPageWar();
    // Back from a war: the main page, both bars and the reward window with the war's tally; music 1.
    void ToPageMainAndOpenWinReward();
    // The help page with picture 1 to 4.
    void ShowHelp1();
    void ShowHelp2();
    void ShowHelp3();
    void ShowHelp4();

    Page_Main& PageMain() const;
    Page_War& PageWar() const;
    Page_Hero& PageHero() const;
    Page_Chest& PageChest() const;
    Page_Setting& PageSetting() const;
    Window_Reward& WindowReward() const;
    Page_Tips& PageTips() const;
    Page_Help& PageHelp() const;

    std::string TypeName() const override { return "UIManager"; }

private:
    enum class Tab { Chest, Hero, Main, Rank, Setting };
    void SwitchTo(Tab tab);
    void ShowHelp(int i);
    void SubscribeHandlers();

    std::unique_ptr<engine::IRandom> _random;
    MenuActions _actions;
    std::unique_ptr<Page_Main> _pageMain;
    std::unique_ptr<Page_War> _pageWar;
    std::unique_ptr<Page_Hero> _pageHero;
    std::unique_ptr<Page_Rank> _pageRank;
    std::unique_ptr<Page_Setting> _pageSetting;
    std::unique_ptr<Page_Chest> _pageChest;
    std::unique_ptr<Ui_Top> _uiTop;
    std::unique_ptr<Ui_Bottom> _uiBottom;
    std::unique_ptr<Window_Reward> _windowReward;
    std::unique_ptr<Page_Tips> _pageTips;
    std::unique_ptr<Page_Help> _pageHelp;
    std::unique_ptr<Page_PullSaves> _pagePullSaves;
    std::unique_ptr<Page_NetworkRequest> _pageNetworkRequest;
    std::unique_ptr<Page_NetworkRequestFailed> _pageNetworkRequestFailed;
    std::unique_ptr<Page_PlatformLogin> _pagePlatformLogin;
};
