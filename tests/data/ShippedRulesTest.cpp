#include "core/data/DesignData.h"
#include "data/ShippedData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// What only a test of the shipped data can see; the rules start-up enforces are in the start-up check.
namespace {

// Tips 17, 18, 19 and 23 have no sender of their own; 17 is the text a failed save shows.
TEST(ShippedRules, TheSaveFailedTipSaysSo) {
    const Config& c = shipped::Design().config;
    ASSERT_GT(c.tips.size(), 17u);
    EXPECT_NE(c.tips[17].find("存档失败"), std::string::npos) << "Config.json tips[17]: " << c.tips[17];
}

TEST(ShippedRules, EveryHeroTheHeroListTechsNameExists) {
    const std::vector<std::pair<int, int>> ranges = {
        {101, 113}, {115, 117}, {119, 121}, // group 0
        {200, 210}, {212, 215}, {217, 218}, // group 1
        {300, 312}, {314, 318},             // group 2
        {400, 412}, {415, 416}, {418, 418}, // group 3
    };
    const auto& rows = shipped::Design().configSO.HeroDataSO.datas;
    for (const auto& [first, last] : ranges)
        for (int id = first; id <= last; ++id)
            EXPECT_TRUE(
                std::any_of(rows.begin(), rows.end(), [&](const HeroData& h) { return h.HeroId == id; }))
                << "HeroDataSO.json: no hero " << id << ", which a hero-list tech names";
}

// Monsters dying in the step of the last win read the stage after the last one.
TEST(ShippedRules, AStageRowFollowsTheLastStage) {
    const DesignData& data = shipped::Design();
    const int afterLast = data.config.FinishedStageId + 1;
    EXPECT_NE(data.configSO.StageDataSo.GetStageData(afterLast), nullptr)
        << "StageDataSo.json Datas: no row for StageId " << afterLast << " (FinishedStageId + 1)";
}

} // namespace
