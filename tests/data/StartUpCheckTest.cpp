#include "core/data/DesignData.h"
#include "core/data/DesignDataValidator.h"
#include "data/ShippedData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

HeroData& Hero(DesignData& d, int id) {
    auto& rows = d.configSO.HeroDataSO.datas;
    return *std::find_if(rows.begin(), rows.end(), [&](const HeroData& h) { return h.HeroId == id; });
}

// Each case breaks one rule in a copy of the shipped data; the start-up check must name it.
TEST(StartUpCheck, ReportsEachBrokenCodeRuleWithFileRowAndField) {
    struct Case {
        const char* name;
        std::function<void(DesignData&)> breakIt;
        std::string error;
    };
    const Case cases[] = {
        {"star limit", [](DesignData& d) { d.config.HeroCardStarLimit = 4; },
         "Config.json: HeroCardStarLimit: must be 5 to agree with the chests and card marks, found 4"},
        {"level limit", [](DesignData& d) { d.config.TecCardLevelLimit = 10; },
         "Config.json: TecCardLevelLimit: must be 11 to agree with the chests and card marks, found 10"},
        {"no first hero slot", [](DesignData& d) { d.config.Tec0Effect[0] = 0; },
         "Config.json: Tec0Effect[0]: the starting limit must be at least 1, else nothing can be placed"},
        {"no first machine slot", [](DesignData& d) { d.config.Tec1Effect[0] = 0; },
         "Config.json: Tec1Effect[0]: the starting limit must be at least 1, else nothing can be placed"},
        {"missing group",
         [](DesignData& d) {
             auto& groups = d.configSO.GroupDataSO.datas;
             groups.erase(std::remove_if(groups.begin(), groups.end(),
                                         [](const GroupData& g) { return g.GroupId == 2; }),
                          groups.end());
         },
         "GroupDataSO.json: datas: group 2 does not exist"},
        {"quality", [](DesignData& d) { d.configSO.HeroDataSO.datas[3].Quality = 6; },
         "HeroDataSO.json: datas[3].Quality: must be 1 to 5, found 6"},
        {"free skill", [](DesignData& d) { d.configSO.HeroDataSO.datas[4].ConsumeEnergy = 0; },
         "HeroDataSO.json: datas[4].ConsumeEnergy: must be at least 1"},
        {"never revives", [](DesignData& d) { d.configSO.HeroDataSO.datas[5].ReviveRound = 0; },
         "HeroDataSO.json: datas[5].ReviveRound: must be at least 1"},
        {"sale below the price cut", [](DesignData& d) { Hero(d, 101).StagePrice = 2; },
         "HeroDataSO.json: datas[0].StagePrice: must be at least 3 while equipment 511 lowers the sale base "
         "by as "
         "much"},
        {"free goods", [](DesignData& d) { d.configSO.GoodsDataSo.datas[1].cost = 0; },
         "GoodsDataSo.json: datas[1].cost: must be more than zero"},
        {"goods id of a generated goods",
         [](DesignData& d) {
             d.configSO.GoodsDataSo.datas[0].goodsId =
                 static_cast<int>(d.configSO.GoodsDataSo.datas.size()) + 1;
         },
         "GoodsDataSo.json: datas[0].goodsId: ids "},
        {"dead recipe",
         [](DesignData& d) {
             auto& recipes = d.configSO.RecipeDataSO.datas;
             RecipeData copy = recipes[0];
             copy.RecipeResultId = recipes[1].RecipeResultId == 101 ? 102 : 101;
             std::reverse(copy.RecipeMaterials.begin(), copy.RecipeMaterials.end());
             recipes.push_back(copy);
         },
         "RecipeDataSO.json: datas[" + std::to_string(shipped::Design().configSO.RecipeDataSO.datas.size()) +
             "].RecipeMaterials: the same pieces as datas[0], which is always chosen first"},
        {"free run star", [](DesignData& d) { d.configSO.StageUpStarDataSO.datas[2].CostCardNum = 0; },
         "StageUpStarDataSO.json: datas[2].CostCardNum: must be at least 1, else one duplicate climbs "
         "several "
         "stars"},
    };
    const DesignDataLimits limits = shipped::Limits();
    for (const Case& c : cases) {
        DesignData data = shipped::Design();
        c.breakIt(data);
        const auto errors = DesignDataValidator::Validate(data, limits);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.rfind(c.error, 0) == 0; }))
            << c.name << ": expected \"" << c.error << "\", got:\n"
            << ::testing::PrintToString(errors);
    }
}

} // namespace
