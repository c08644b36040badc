// The HUD's counters on a real run state: each text re-reads the run when its event comes.
#include "battle/stats/CombatUnit.h"
#include "battle/wall/GreatWall.h"
#include "core/views/View.h"
#include "data/ShippedData.h"
#include "engine/base/Scene.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplates.h"
#include "engine/util/NumberText.h"
#include "run/StageFixture.h"
#include "support/Files.h"
#include "ui/war/View_Main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using AOT::Views::View;

// A stage run with the battle page's template laid over it, so that one test can change the run
// through its managers and read the result back from the page's texts. The base SetUp comes first
// because the engine and timer used here belong to it.
class WarHudRunTest : public run_test::StageFixture {
protected:
    // Declared before the registry, which is handed a raw pointer to it, so the catalog is
    // destroyed after the registry.
    std::unique_ptr<engine::SpriteCatalog> catalog;
    engine::ComponentRegistry registry;
    engine::GameObject* page = nullptr;

    void SetUp() override {
        StageFixture::SetUp();
        // With the timer off, nothing it drives can move a counter between a change and its check.
        timer->SetEnabled(false);
        catalog = std::make_unique<engine::SpriteCatalog>(engine::SpriteCatalog::FromAssetsJson(
            engine::testing_support::ReadFile(shipped::DataRoot() / "assets.json")));
        // Both sets of components are registered before the template is read, because FromFile
        // resolves the page's components through this registry.
        engine::RegisterUiComponents(registry, catalog.get());
        AOT::Views::RegisterViewComponents(registry);
        const auto screen = engine::ObjectTemplate::FromFile(
            shipped::DataRoot() / "templates" / "ui" / "page_war.json", registry);
        page = &engine.ActiveScene().Instantiate(screen.Root());
    }
    View* Main() { return &page->GetComponent<View>()->Get<View>("view_main"); }
    std::string Read(const std::string& inner, const std::string& child) {
        View& main = *Main();
        // An empty inner name reads a text directly on view_main; any other name goes one view
        // deeper first.
        View& v = inner.empty() ? main : main.Get<View>(inner);
        return v.Get<engine::Text>(child).GetText();
    }
};

TEST_F(WarHudRunTest, EachCounterShowsTheRunsValueWhenItsEventComes) {
    View_Main main(
        Main(), [] {}, true);
    // The view is built before the run begins, so this is its text before any run event. The
    // matches after BeginPlainRun must therefore come from events and not from construction.
    EXPECT_EQ(Read("", "text_stage"), "1");
    BeginPlainRun();
    auto& run = stage();
    // Expected values are read from the run and not written as numbers, so the checks hold
    // whatever figures the run starts with.
    EXPECT_EQ(Read("", "text_stage"), engine::FormatInt(run.StageIndexCounter.StageId));
    EXPECT_EQ(Read("view_battleInfo", "text_coinCount"), engine::FormatInt(run.StageCoinManager.CoinCount));
    EXPECT_EQ(Read("view_battleInfo", "text_coinLimit"), engine::FormatInt(run.StageCoinManager.CoinLimit));
    EXPECT_EQ(Read("view_battleInfo", "text_expCount"), engine::FormatInt(run.StageExpManager.Exp));
    EXPECT_EQ(Read("view_battleInfo", "text_expLimit"), engine::FormatInt(run.StageExpManager.ExpLimit));
    const ::Health& health = wall->CombatUnit->Health;
    EXPECT_EQ(Read("view_greatWall", "text_hP"), engine::FormatInt(health.HP()));
    EXPECT_EQ(Read("view_greatWall", "text_hPM"), engine::FormatInt(health.GetFinalHPMax()));

    // The field is compared again after the change: a text left at its old value would now differ
    // from the run.
    run.StageCoinManager.IncreaseCoinCount(7);
    EXPECT_EQ(Read("view_battleInfo", "text_coinCount"), engine::FormatInt(run.StageCoinManager.CoinCount));
    run.StageExpManager.IncreaseExp(3);
    EXPECT_EQ(Read("view_battleInfo", "text_expCount"), engine::FormatInt(run.StageExpManager.Exp));
    // Here the test sets the number itself, so it can expect the literal text.
    run.Tec0EffectManager.SetHeroCount(2);
    EXPECT_EQ(Read("view_battleInfo", "text_heroCount"), "2");
    run.Tec1EffectManager.SetMachineCount(1);
    EXPECT_EQ(Read("view_battleInfo", "text_machineCount"), "1");
    run.StageIndexCounter.IncreaseStageId();
    EXPECT_EQ(Read("", "text_stage"), engine::FormatInt(run.StageIndexCounter.StageId));
}

} // namespace
