// The shipped page_war template under the real game scene: a broken copy stops start-up at step 6 naming what
// broke; the page's sixteen views start in their states; every list makes its items from its template; and in
// preparation and battle nothing that takes the pointer, outside the windows, lies over the field the player
// taps.
#include "app/PageScene.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"
#include "run/resources/EnergyBarManager.h"
#include "run/roster/StageHero.h"
#include "run/stage/Stage.h"
#include "support/Files.h"
#include "support/GameRun.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "ui/war/Page_War.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::testing_support::GameRun;
using engine::testing_support::TempFolder;

// A copy of the shipped data/ with the first occurrence of one text replaced in page_war.json.
fs::path BrokenCopy(const fs::path& folder, const std::string& from, const std::string& to) {
    const fs::path root = folder / "data";
    fs::copy(engine::testing_support::SourceDir() / "data", root, fs::copy_options::recursive);
    const fs::path file = root / "templates" / "ui" / "page_war.json";
    std::string text = engine::testing_support::ReadFile(file);
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return root;
}

TEST(WarTemplates, ARenamedChildOrAWrongControlStopsStartUpAtStepSixWithTheViewsMessage) {
    const std::string stop = "Game start-up stopped at step 6 UIManager.Init: ";
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        // one of the page's sixteen views
        {"\"name\": \"view_bossComing\"", "\"name\": \"view_bossComming\"",
         "View.page_war 找不到物件名：view_bossComing"},
        // a child of a nested view of the HUD
        {"\"name\": \"text_hPM\"", "\"name\": \"text_hpM\"", "View.view_greatWall 找不到物件名：text_hPM"},
        // a child of an item template, bound when the page is built, before any list is filled
        {"\"name\": \"text_expUp\"", "\"name\": \"text_expup\"",
         "View.prefab_stageHero 找不到物件名：text_expUp"},
        {"\"name\": \"img_isChoice\"", "\"name\": \"img_choice\"",
         "View.prefab_eq 找不到物件名：img_isChoice"},
        {"\"name\": \"btn_unLock\"", "\"name\": \"btn_unlock\"",
         "View.view_unlockTecPrefab 找不到物件名：btn_unLock"},
        // the energy bar's slider turned into a second picture
        {"\"kind\": \"Slider\",\n         \"params\": {\n          \"min\": 0,\n          \"max\": 1,\n"
         "          \"value\": 0,\n          \"fill\": \"Fill\",\n",
         "\"kind\": \"Image\",\n         \"params\": {\n", "物件与Slider不匹配, 请确保控件存在."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        TempFolder folder;
        GameRun run(folder.Path(), 7);
        run.dataRoot = BrokenCopy(folder.Path(), c.from, c.to);
        auto log = engine::LogCapture::Start();
        run.Start();
        run.engine.RunFrames(3);
        EXPECT_EQ(log->Count(engine::LogLevel::Error, stop + c.message), 1);
        EXPECT_FALSE(Game::Instance().StartUpDone());
    }
}

class WarTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.menuActions = MakeMenuActions(*run.services);
        run.StartUntilUsable();
    }

    engine::UiDriver& ui() { return *run.driver; }
    Page_War& Page() { return run.Pages().PageWar(); }
    Stage& TheStage() { return Game::World().Stage(); }
    std::string Path(const std::string& view) { return "page_war/" + view; }
    bool ShownSelf(const std::string& path) { return ui().IsActiveSelf(Path(path)); }
    void StartWar() {
        Game::GetController<MainController>().StartWar(1, [this] { run.Pages().ToPageWar(); });
        run.engine.RunUntil([this] { return !ui().IsActive("page_networkRequest"); }, 600);
        ASSERT_TRUE(ui().IsActive("page_war"));
    }
    // The items a list made: the active children of its content (the template lies there hidden).
    int Items(const std::string& content) {
        int made = 0;
        for (const engine::GameObject* child : ui().Find(Path(content)).Children())
            made += child->ActiveSelf() ? 1 : 0;
        return made;
    }

    TempFolder data;
    GameRun run{data.Path(), 7};
};

TEST_F(WarTemplatesTest, TheSixteenViewsStartInTheirStatesAndTheEnergyBarSpansZeroToOne) {
    const struct {
        const char* view;
        bool built;      // after start-up, the page hidden
        bool atWarStart; // the page shown for a new war
    } views[] = {
        {"view_main", true, true},
        {"view_prepare", true, true},
        {"view_playing", false, false},
        {"view_startStage", false, false},
        {"view_finishStage", false, false},
        {"view_bossComing", false, false},
        {"view_pauseWin", true, false},
        {"view_warDefeatWin", true, false},
        {"view_warVictoryWin", true, false},
        {"view_stageHeroCardInfoWin", false, false},
        {"view_heroUpGradeWin", false, false},
        {"view_upgradeTecWin", false, false},
        {"view_unlockTecWin", false, false},
        {"view_rankWin", false, false},
        {"view_storyWin", false, false},
        {"view_buyHeroWin", false, false},
    };
    // The sixteen children in this order, which is also the draw order.
    const engine::GameObject& page = ui().Find("page_war");
    ASSERT_EQ(page.ChildCount(), std::size(views));
    for (std::size_t i = 0; i < std::size(views); ++i)
        EXPECT_EQ(page.Child(i).Name(), views[i].view) << i;
    EXPECT_FALSE(page.ActiveSelf());
    for (const auto& v : views)
        EXPECT_EQ(ShownSelf(v.view), v.built) << v.view << " built";
    // Hidden in the template until the code shows them.
    for (const char* hidden : {"view_main/text_boss", "view_stageHeroCardInfoWin/btn_callBack"})
        EXPECT_FALSE(ShownSelf(hidden)) << hidden;

    const auto* slider =
        ui().Find(Path("view_playing/view_energyBar/slider_energyBar")).GetComponent<engine::Slider>();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->MinValue(), 0.0f);
    EXPECT_EQ(slider->MaxValue(),
              static_cast<float>(Game::Instance().energyBarManager.Get()->maxEnergy) / 10);
    EXPECT_EQ(slider->MaxValue(), 1.0f);

    StartWar();
    for (const auto& v : views)
        EXPECT_EQ(ShownSelf(v.view), v.atWarStart) << v.view << " at the war's start";
    // group 1's boss is announced in preparation
    EXPECT_TRUE(ShownSelf("view_main/text_boss"));
}

// Each list of the page makes its items from its own template: the two card lists and the hero shop at the
// war's start, both tech lists from the tech store, the card window's pieces and the pick's offers on a
// hero's level-up.
TEST_F(WarTemplatesTest, EveryListMakesItsItemsFromItsTemplate) {
    StartWar();
    StageHero& hero = *TheStage().StageHeroManager.StageHeroList().front();
    hero.AddEq(101);
    Game::SendEvent(GameEvents::Stage_ShowTecStore);
    Game::GetController<StageController>().ResetEqStore(0);
    Page().OnHeroUp(hero.HeroId());
    const char* const lists[] = {
        "view_prepare/view_stageHeroField/scroll_stageHeroField/content",
        "view_prepare/view_stageMachineField/scroll_stageMachineField/content",
        "view_buyHeroWin/view_cardField/scroll_cardField/content",
        "view_upgradeTecWin/view_upgradeTecField/scroll_upgradeTecField/content",
        "view_unlockTecWin/view_tecField/scroll_tecField/content",
        "view_stageHeroCardInfoWin/view_equipments/scroll_equipField/content",
        "view_heroUpGradeWin/view_equipField/scroll_equipField/content",
    };
    for (const char* list : lists)
        EXPECT_GE(Items(list), 1) << list;
}

// No widget that takes the pointer, outside the windows, covers any of R (canvas x 215-865, y 232-1765), the
// grid's columns from the wall up to the spawners: listed widgets count only where their list shows them.
TEST_F(WarTemplatesTest, NothingThatTakesThePointerOutsideTheWindowsCoversTheField) {
    const engine::Rect field{215, 232, 650, 1533};
    const char* const windows[] = {
        "view_pauseWin",       "view_warDefeatWin",  "view_warVictoryWin", "view_stageHeroCardInfoWin",
        "view_heroUpGradeWin", "view_upgradeTecWin", "view_unlockTecWin",  "view_rankWin",
        "view_storyWin",       "view_buyHeroWin"};
    const auto check = [&](const std::string& state) {
        SCOPED_TRACE(state);
        ui().RunFrames(1);
        engine::UiSystem& system = engine::UiSystem::Install(run.engine);
        system.RefreshLayout();
        std::function<void(engine::GameObject&, std::optional<engine::Rect>)> walk = [&](engine::GameObject&
                                                                                             o,
                                                                                         std::optional<
                                                                                             engine::Rect>
                                                                                             clip) {
            if (!o.ActiveInHierarchy())
                return;
            if (o.Parent() && o.Parent()->Name() == "page_war" &&
                std::find(std::begin(windows), std::end(windows), o.Name()) != std::end(windows))
                return;
            std::optional<engine::Rect> rect = system.ScreenRectOf(o);
            if (rect && clip) {
                const float x = std::max(rect->x, clip->x), y = std::max(rect->y, clip->y);
                const float w = std::min(rect->XMax(), clip->XMax()) - x;
                const float h = std::min(rect->YMax(), clip->YMax()) - y;
                rect = w > 0 && h > 0 ? std::optional<engine::Rect>(engine::Rect{x, y, w, h}) : std::nullopt;
            }
            const auto* widget = o.GetComponent<engine::Widget>();
            if (rect && widget && widget->IsActiveAndEnabled() && widget->BlocksPointer()) {
                const float w = std::min(rect->XMax(), field.XMax()) - std::max(rect->x, field.x);
                const float h = std::min(rect->YMax(), field.YMax()) - std::max(rect->y, field.y);
                EXPECT_FALSE(w > 0.5f && h > 0.5f) << o.Path() << " covers the field";
            }
            if (o.GetComponent<engine::ScrollView>() && rect)
                clip = rect;
            for (engine::GameObject* child : o.Children())
                walk(*child, clip);
        };
        walk(*ui().Find("page_war").Parent(), std::nullopt);
    };
    StartWar();
    ASSERT_TRUE(ui().IsActive(Path("view_prepare/view_shoppingEntry")));
    check("preparation, the shop open");
    ui().Click(Path("view_prepare/btn_shoppingSwitch"));
    ASSERT_FALSE(ui().IsActive(Path("view_prepare/view_shoppingEntry")));
    check("preparation, the shop collapsed");
    Page().OnBattleStart();
    ASSERT_EQ(TheStage().Phase(), RunPhase::Battle);
    check("battle, the start banner up");
    run.engine.RunFrames(4 * 60);
    check("battle");
}

} // namespace
