// What the player sees in each state of the menus, from the frame's draw list and hit tests: every button
// of the front screen takes the pointer at its centre, every widget outside a list lies on the screen, every
// text is at least 32 units high, fits its rectangle as drawn and overlaps no other text or picture label.
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "support/ReadableChecks.h"
#include "ui/MenuFixture.h"
#include "ui/UIManager.h"
#include "ui/hero/Page_Hero.h"

#include <string>
#include <vector>

namespace {

class ReadableTest : public MenuTest {
protected:
    // The front list names the screens on top in that state, whose buttons must be reachable by
    // the pointer. For an open window that is the window alone, because it may cover the page
    // behind it.
    void CheckState(const std::string& state, const std::vector<std::string>& front) {
        checks.Check(state, front);
    }

    // Built before SetUp runs, so run.driver has to exist as soon as GameRun is constructed.
    engine::testing_support::ReadableChecks checks{run.engine, ui()};
};

// One game walks through all the states, so the order matters: each window is closed before the
// next state, or it would still lie over the screens checked there. A new state has to leave the
// menus as the following step expects them.
TEST_F(ReadableTest, EveryStateOfTheMenusIsUsableAndReadable) {
    CheckState("main page", {"page_main", "ui_top", "ui_bottom"});
    Click("ui_bottom/btn_hero");
    CheckState("hero tab", {"page_hero", "ui_bottom"});
    Click("page_hero//tra_group0/prefab_heroCard[0]/btn_heroCard");
    CheckState("hero window", {"page_hero/view_heroCardInfoWin"});
    Click("page_hero/view_heroCardInfoWin/btn_exit");
    // Opens the tech window by calling the page, without a click on a card.
    run.Pages().PageHero().ShowTecInfo(0);
    CheckState("tech window", {"page_hero/view_tecCardInfoWin"});
    Click("page_hero/view_tecCardInfoWin/btn_exit");
    Click("ui_bottom/btn_chest");
    CheckState("chest tab", {"page_chest", "ui_bottom"});
    Click("page_chest/btn_merchant");
    CheckState("merchant", {"page_chest/view_merchant"});
    Click("page_chest/view_merchant/btn_close");
    Click("ui_bottom/btn_rank");
    CheckState("rank tab", {"ui_bottom"});
    Click("ui_bottom/btn_setting");
    CheckState("settings tab", {"page_setting", "ui_bottom"});
    Click("ui_bottom/btn_chest");
    Click("page_chest/btn_chest1");
    Click("page_chest/btn_OpenChest");
    // Opening a chest puts up the network cover, and the reward window is checked once that is
    // down.
    UntilIdle();
    CheckState("reward window", {"window_reward"});
    Click("window_reward/btn_closeWin");
    Click("ui_bottom/btn_main");
    Click("page_main/btn_help");
    CheckState("help 1", {"page_help"});
    Click("page_help/btn_close");
    // Comes last because nothing here closes this page again.
    Game::SendEvent(GameEvents::IsNetworkRequestFailed, true);
    CheckState("request failed", {"page_networkRequestFailed"});
}

TEST_F(ReadableTest, AHeldButtonShowsItsPressedTintAndADisabledOneItsDisabledTint) {
    // Draw items carry the full path with "Canvas/" in front, unlike the paths given to the
    // driver. The kind is compared too, so that a text item cannot stand in for the button's
    // picture. A missing item records a failure and returns a default colour, since the lambda
    // must return a value.
    const auto colourOf = [&](const std::string& path) {
        for (const engine::DrawItem& item : ui().LastDrawList())
            if (item.path == path && item.kind == engine::DrawItem::Kind::Image)
                return item.color;
        ADD_FAILURE() << path << " is not drawn";
        return engine::Color{};
    };
    const std::string button = "Canvas/page_main/btn_stage";
    // The colours come from the last frame drawn, so a frame has to run after each change of state
    // before they are read.
    ui().RunFrames(1);
    const engine::Color normal = colourOf(button);
    const engine::Vec2 centre = ui().CenterOf("page_main/btn_stage");
    // The press lasts until Release, so the next frame draws the button as held.
    engine::Input::Of(run.engine).Press(centre.x, centre.y);
    ui().RunFrames(1);
    const engine::Color held = colourOf(button);
    EXPECT_LT(held.r, normal.r);
    engine::Input::Of(run.engine).Release();
    ui().RunFrames(1);
    // Exact equality is intended: after the release the tint returns fully to its normal value.
    EXPECT_EQ(colourOf(button).r, normal.r);

    // The disabled tint is recognised by its lower alpha, whereas the pressed one was recognised
    // by its lower red.
    ui().Find("page_main/btn_stage").GetComponent<engine::Button>()->SetInteractable(false);
    ui().RunFrames(1);
    EXPECT_LT(colourOf(button).a, normal.a);
}

} // namespace
