// Two heroes on the real game scene, as a player brings them: made under the finger and dragged into cells,
// the battle started from its button, a skill cast from the hero's button and aimed by a tap on the field,
// then forty seconds of the wave. What the player sees is the same on a second run of the seed.
#include "battle/grid/GridHandler.h"
#include "battle/hero/CombatHero.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "engine/base/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StagePlayerSpawnController.h"
#include "run/resources/EnergyBarManager.h"
#include "run/stage/Stage.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Seen {
    std::vector<std::string> journal; // bus events the pages show, with their frames
    int placed = 0;
    int energyBeforeCast = 0;
    int energyAfterCast = 0;
    engine::Vec3 markerBeforeCast;
    engine::Vec3 markerAfterCast;
    engine::Vec3 markerAfterTap;
    engine::Vec3 tapWorld;
};

engine::Vec2 ScreenOf(engine::Vec3 world) {
    return engine::Camera::Main(Game::Instance().Owner().GetScene())->WorldToScreen(world);
}

engine::Vec3 CellMiddle(int x, int y) {
    const engine::Vec3 corner = Game::GridHandler().GetCellWorldPos(x, y, 0);
    return {corner.x + 0.175f, corner.y + 0.175f, 0};
}

Seen Play() {
    Seen seen;
    engine::testing_support::TempFolder data;
    engine::testing_support::GameRun run(data.Path(), 11);
    run.StartUntilUsable();
    engine::Engine& engine = run.engine;
    const auto frame = [&engine] { return std::to_string(engine.GetTime().FrameCount()); };
    for (std::string_view name : {GameEvents::showTips, GameEvents::Battle_Win, GameEvents::War_Fail,
                                  GameEvents::Stage_Start, GameEvents::Stage_StageExp_UpDate})
        Game::RegEvent(name, [&seen, frame, event = std::string(name)](const AOT::Utls::ObjectBag& bag) {
            seen.journal.push_back(frame() + " " + event + "=" + bag.Data());
        });

    Game::GetController<MainController>().StartWar(1, [&run] { run.Pages().ToPageWar(); });
    Stage& stage = Game::World().Stage();
    engine.RunUntil([&stage] { return stage.Phase() == RunPhase::Prepare; }, 600);
    run.driver->RunFrames(30);

    // Each drag begins below the field, where the card is; the hero follows the finger to its cell.
    const int cells[2][2] = {{4, 2}, {7, 2}};
    for (int i = 0; i < 2; ++i) {
        const int heroId = stage.StageHeroManager.StageHeroList()[static_cast<std::size_t>(i)]->HeroId();
        const engine::Vec2 from = ScreenOf(CellMiddle(cells[i][0], 0));
        const engine::Vec2 to = ScreenOf(CellMiddle(cells[i][0], cells[i][1]));
        engine::Input& input = engine::Input::Of(engine);
        input.Press(from.x, from.y);
        run.driver->RunFrames(1);
        Game::GetController<StagePlayerSpawnController>().SpawnCombatHeroToDrag(heroId, from.x, from.y,
                                                                                nullptr);
        for (int step = 1; step <= 5; ++step) {
            input.Move(from.x + (to.x - from.x) * step / 5, from.y + (to.y - from.y) * step / 5);
            run.driver->RunFrames(1);
        }
        input.Release();
        run.driver->RunFrames(1);
    }
    seen.placed = stage.CombatHeroManager.Count();

    run.driver->Click("page_war//btn_battleStart");
    run.driver->AdvanceScaled(6); // energy comes back at one a second
    EnergyBarManager& energy = *stage.EnergyBarManager.Get();
    seen.energyBeforeCast = energy.CurrentEnergy;
    seen.markerBeforeCast = Game::SkillTarget().GetTransform().Position();
    run.driver->Click("HeroTransPar/Hero[0]/Canvas/Skill/SkillButton");
    seen.energyAfterCast = energy.CurrentEnergy;
    seen.markerAfterCast = Game::SkillTarget().GetTransform().Position();
    seen.tapWorld = CellMiddle(6, 18);
    run.driver->Tap(ScreenOf(seen.tapWorld));
    seen.markerAfterTap = Game::SkillTarget().GetTransform().Position();

    // Forty seconds of the wave against the two heroes.
    run.driver->AdvanceScaled(40);
    return seen;
}

TEST(TwoHeroBattleScenario, PlacedByDragsCastFromTheButtonAimedByATapAndFightingTheWave) {
    const Seen first = Play();
    EXPECT_EQ(first.placed, 2);
    ASSERT_GE(first.journal.size(), 4u) << ::testing::PrintToString(first.journal);
    EXPECT_NE(first.journal[0].find("Stage_StageExp_UpDate"), std::string::npos); // the run's reset
    EXPECT_NE(first.journal[1].find("showTips=21"), std::string::npos);
    EXPECT_NE(first.journal[2].find("showTips=21"), std::string::npos);
    EXPECT_NE(first.journal[3].find("Stage_Start"), std::string::npos);
    // The button's tap cast the skill and left the marker where it was; the field tap moved it.
    EXPECT_LT(first.energyAfterCast, first.energyBeforeCast);
    EXPECT_FLOAT_EQ(first.markerAfterCast.x, first.markerBeforeCast.x);
    EXPECT_FLOAT_EQ(first.markerAfterCast.y, first.markerBeforeCast.y);
    EXPECT_NEAR(first.markerAfterTap.x, first.tapWorld.x, 0.01f);
    EXPECT_NEAR(first.markerAfterTap.y, first.tapWorld.y, 0.01f);
    // The heroes killed the first marchers to reach them: each death's experience is shown.
    int kills = 0;
    for (std::size_t i = 4; i < first.journal.size(); ++i)
        kills += first.journal[i].find("Stage_StageExp_UpDate") != std::string::npos;
    EXPECT_GE(kills, 1) << ::testing::PrintToString(first.journal);
    EXPECT_EQ(
        std::count_if(first.journal.begin(), first.journal.end(),
                      [](const std::string& line) { return line.find("War_Fail") != std::string::npos; }),
        0);

    const Seen second = Play();
    EXPECT_EQ(first.journal, second.journal);
    EXPECT_EQ(first.energyAfterCast, second.energyAfterCast);
}

} // namespace
