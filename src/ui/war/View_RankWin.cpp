/*
 * Fills the rank window from the run each time it is shown. The run's stage type picks both the
 * chest source and the rank table, and the rank is then drawn at random inside the band found. The
 * stage counter has already moved on at that point, so the stage just passed is the counter less
 * one. The two buttons only forward to the callbacks given at construction.
 */
#include "ui/war/View_RankWin.h"

#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"
#include "ui/UiBind.h"

#include <exception>
#include <string>

namespace {

// The stageId is matched exactly; it is not the start of a range of stages.
struct Row {
    int stageId;
    View_RankWin::Band band;
};

// Keyed by the counter after the win, so the row for 4 belongs to three stages passed. The upper
// bound is exclusive: {11, 20} draws 11 to 19.
constexpr Row kStageRanks[] = {
    {4, {11, 20}},  {7, {21, 30}},  {10, {31, 40}}, {13, {41, 50}},  {16, {51, 60}},
    {19, {61, 70}}, {22, {71, 80}}, {25, {81, 90}}, {28, {91, 100}},
};

constexpr Row kStoryStageRanks[] = {
    {2, {1, 10}},  {3, {11, 30}}, {4, {31, 50}}, {5, {51, 70}},  {6, {71, 90}},
    {7, {51, 60}}, {8, {61, 70}}, {9, {71, 80}}, {10, {81, 90}}, {11, {91, 100}},
};

// Counts between rows find nothing: 5 in the normal table gives {0, 0}.
template <std::size_t N> View_RankWin::Band Find(const Row (&rows)[N], int stageId) {
    for (const Row& row : rows)
        if (row.stageId == stageId)
            return row.band;
    return {};
}

// The chests of the stage just passed; a table without that stage is reported and shows 0 (the window opens
// inside the stage win's change step, which an escaping error would roll back).
int ChestNumber(const Stage& stage, int passed) {
    try {
        // A story run takes its chests from its own story stage's data, any other run from the
        // shared stage data.
        if (stage.StageTypeManager.stageType == StageType::StoryStage)
            return Game::ConfigSO()
                .StoryStageManager.GetStoryStageDataSO(stage.StageTypeManager.StoryStageId)
                .GetChestNumber(passed);
        return Game::ConfigSO().StageDataSo.GetChestNumber(passed);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("View_RankWin: ") + error.what());
        return 0;
    }
}

} // namespace

View_RankWin::View_RankWin(AOT::Views::IView* view, std::function<void()> onRankWinExit,
                           std::function<void()> onRankWinContinue, bool display)
    : UiBase(view, display, "View_RankWin") {
    text_1 = UiBind::Control<engine::Text>(*view, "text_1");
    text_2 = UiBind::Control<engine::Text>(*view, "text_2");
    text_3 = UiBind::Control<engine::Text>(*view, "text_3");
    btn_exitWar = UiBind::Control<engine::Button>(*view, "btn_exitWar");
    btn_closeWin = UiBind::Control<engine::Button>(*view, "btn_closeWin");
    UiBind::OnClick(*btn_exitWar.Get(), std::move(onRankWinExit));
    UiBind::OnClickSilent(*btn_closeWin.Get(), std::move(onRankWinContinue));
}

View_RankWin::Band View_RankWin::StageRank(int stageId) {
    return Find(kStageRanks, stageId);
}

View_RankWin::Band View_RankWin::StoryStageRank(int stageId) {
    return Find(kStoryStageRanks, stageId);
}

void View_RankWin::OnUiShow() {
    if (!Game::World().HasStage()) {
        engine::Log::Error("View_RankWin: shown without a run");
        return;
    }
    const Stage& stage = Game::World().Stage();
    // With the counter at 4 the window shows 3 stages passed and the chests of stage 3, but looks
    // up the rank under 4.
    const int s = stage.StageIndexCounter.StageId;
    const bool story = stage.StageTypeManager.stageType == StageType::StoryStage;
    UiBind::SetText(text_1, engine::FormatInt(s - 1));
    UiBind::SetText(text_2, engine::FormatInt(ChestNumber(stage, s - 1)));
    const Band band = story ? StoryStageRank(s) : StageRank(s);
    // An empty band skips the draw and shows 0%, so Next is not asked for a number from an empty
    // range.
    const int rank = band.max > band.min ? stage.Random().Fork()->Next(band.min, band.max) : 0;
    UiBind::SetText(text_3, engine::FormatInt(rank) + "%");
}
