// The rank window on a real run state over the shipped template: what each stage count shows, in a normal and
// in a story run.
#include "core/data/ConfigSO.h"
#include "core/views/View.h"
#include "data/ShippedData.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplates.h"
#include "profile/world/PlayerData.h"
#include "run/StageFixture.h"
#include "support/Files.h"
#include "ui/war/View_RankWin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using AOT::Views::View;

// Because each row of story 2 gets this same number, a matching chest count shows that story 2 was
// consulted, but not which of its rows.
constexpr int kStoryChests = 7; // every stage of story 2 on this fixture's data

class RankWinTest : public run_test::StageFixture {
protected:
    // Members are destroyed in reverse order, so the window goes first and the catalog, whose raw
    // pointer is handed out during setup, goes last.
    std::unique_ptr<engine::SpriteCatalog> catalog;
    engine::ComponentRegistry registry;
    // Not owned here: it points at the object instantiated in the active scene.
    engine::GameObject* page = nullptr;
    std::unique_ptr<View_RankWin> window;

    void SetUp() override {
        StageFixture::SetUp();
        timer->SetEnabled(false);
        // A local copy of the shipped data; editing it changes nothing in the run until UseDesign
        // receives it.
        DesignData design = shipped::Design();
        for (StoryStageDataSO& story : design.configSO.StoryStageManager.storyStageDataSOs)
            if (story.StoryStageId == 2)
                for (StoryStageData& row : story.Datas)
                    row.ChestNumber = kStoryChests;
        UseDesign(design);
        catalog = std::make_unique<engine::SpriteCatalog>(engine::SpriteCatalog::FromAssetsJson(
            engine::testing_support::ReadFile(shipped::DataRoot() / "assets.json")));
        // Both registrations must come before the template is loaded, since FromFile takes the
        // registry to resolve the page's components.
        engine::RegisterUiComponents(registry, catalog.get());
        AOT::Views::RegisterViewComponents(registry);
        const auto screen = engine::ObjectTemplate::FromFile(
            shipped::DataRoot() / "templates" / "ui" / "page_war.json", registry);
        page = &engine.ActiveScene().Instantiate(screen.Root());
        // The window works on the view nested in the page, and both of its callbacks do nothing.
        window = std::make_unique<View_RankWin>(
            &page->GetComponent<View>()->Get<View>("view_rankWin"), [] {}, [] {}, false);
        BeginPlainRun();
    }
    // Reads the text back from the page's own components, so the tests check what is displayed and
    // not a value held by the window.
    std::string Read(const char* child) {
        return page->GetComponent<View>()->Get<View>("view_rankWin").Get<engine::Text>(child).GetText();
    }
};

// In the table, min is inclusive and max exclusive: stage 4 means 3 stages passed and a rank from
// 11 to 19. A max of 0 marks the case where the text must be exactly "0%".
TEST_F(RankWinTest, EachStageCountShowsStagesPassedTheirChestsAndARankInItsBand) {
    // The profile must be on another story, or reading the story from the wrong place would go
    // unnoticed.
    ASSERT_NE(Game::World().PlayerData().StoryStageIdManager().StoryStageId(), 2);
    const struct {
        StageType type;
        int stage;
        int chests; // of the stage just passed
        int min, max;
    } cases[] = {
        {StageType::Stage, 4, 2, 11, 20},
        {StageType::Stage, 16, 2, 51, 60},
        {StageType::Stage, 28, 2, 91, 100},
        {StageType::Stage, 5, 1, 0, 0},
        {StageType::StoryStage, 2, kStoryChests, 1, 10},
        {StageType::StoryStage, 7, kStoryChests, 51, 60},
        {StageType::StoryStage, 11, kStoryChests, 91, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        stage().StageTypeManager.stageType = c.type;
        stage().StageTypeManager.StoryStageId = 2; // the run's story, not the profile's
        stage().StageIndexCounter.StageId = c.stage;
        // Repeated because the rank may differ between showings; each one has to stay inside the
        // band.
        for (int showing = 0; showing < 20; ++showing) {
            window->Show();
            EXPECT_EQ(Read("text_1"), std::to_string(c.stage - 1));
            EXPECT_EQ(Read("text_2"), std::to_string(c.chests));
            const std::string rank = Read("text_3");
            ASSERT_EQ(rank.back(), '%');
            // Drops the percent sign before parsing, so "57%" becomes 57.
            const int r = std::stoi(rank.substr(0, rank.size() - 1));
            if (c.max == 0) {
                EXPECT_EQ(rank, "0%");
            } else {
                EXPECT_GE(r, c.min);
                EXPECT_LT(r, c.max);
            }
        }
    }
}

// Past the story's table (its ten stages) the window still opens: rank 0 %, no chests, the gap reported.
TEST_F(RankWinTest, AStoryRunPastItsTableShowsZero) {
    // Stage 12 means 11 stages passed, one more than the table holds; stage 11, with 10 passed, is
    // the last that still gets a rank.
    stage().StageTypeManager.stageType = StageType::StoryStage;
    stage().StageTypeManager.StoryStageId = 2;
    stage().StageIndexCounter.StageId = 12;
    // Capture has to start before Show, which is where the error is logged.
    auto log = engine::LogCapture::Start();
    window->Show();
    EXPECT_EQ(Read("text_1"), "11");
    EXPECT_EQ(Read("text_2"), "0");
    EXPECT_EQ(Read("text_3"), "0%");
    // Exactly one error: neither silence nor a repeated report passes.
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "View_RankWin"), 1);
}

} // namespace
