/*
 * Checks the values in Config: list lengths, prices, weights, tech tables and limits, then the
 * machine and stage ids they lead to. CheckConfig runs the three parts in turn, and they report
 * through Fail and the shared helpers. The machine check needs the id set that CollectIds fills,
 * while stages are looked up in the stage table itself. Further bounds on Config values are in
 * CheckConfigRanges.
 */
#include "core/data/checks/DesignDataChecker.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace design_checks {

void DesignDataChecker::CheckConfig() {
    CheckConfigLists();
    CheckConfigTecLists();
    CheckConfigNumbers();
}

// The word lists, tips, refresh prices and pool weights.
void DesignDataChecker::CheckConfigLists() {
    const Config& c = _config;
    // These calls look at the length of the list alone; a blank string inside it counts as a line.
    NonEmpty("MonsterWords", c.MonsterWords);
    NonEmpty("TombWords", c.TombWords);
    NonEmpty("networkWords", c.networkWords);
    NonEmpty("NPCXiaobing", c.NPCXiaobing);
    NonEmpty("NPCDafashi", c.NPCDafashi);
    NonEmpty("NPCMerchant", c.NPCMerchant);
    NonEmpty("NPCMeinv", c.NPCMeinv);
    // Tip numbers start at 0, so the list must hold kTipCount entries for the last number to be
    // valid. Extra entries are fine.
    AtLeast("tips", c.tips.size(), DesignDataValidator::kTipCount,
            "every tip number 0 to " + Num(DesignDataValidator::kTipCount - 1) + " needs one");
    AtLeast("MerchantResetPrice", c.MerchantResetPrice.size(), DesignDataValidator::kMerchantResetPriceCount,
            "at least " + Num(DesignDataValidator::kMerchantResetPriceCount) + " needed");
    for (std::size_t i = 0; i < c.MerchantResetPrice.size(); ++i) {
        if (c.MerchantResetPrice[i] < 0)
            Fail("Config.json", Row("MerchantResetPrice", i), "a price must not be negative");
    }
    // An exact size, unlike the minimums above. The weight check below still runs on a wrong size
    // but stays within the entries present; an empty list therefore gets two lines, one for its
    // size and one for its sum of zero.
    if (c.poolsWeight.size() != 5)
        Fail("Config.json", "poolsWeight",
             "must hold the 5 goods pool weights, has " +
                 Num(static_cast<std::int64_t>(c.poolsWeight.size())));
    CheckWeights(
        "Config.json", "poolsWeight", c.poolsWeight.size(), [&](std::size_t i) { return c.poolsWeight[i]; },
        [](std::size_t i) { return Row("poolsWeight", i); });
}

// Each tech list reaches one entry past the level limit; the first hero and machine limits allow a placement.
void DesignDataChecker::CheckConfigTecLists() {
    const Config& c = _config;
    // A limit of 10 needs 12 entries, 0 to 11, because level 10 reads entry 11. The max keeps a
    // negative sum from turning into a huge unsigned size.
    const std::size_t tecEntries = static_cast<std::size_t>(std::max(0, c.TecCardLevelLimit + 2));
    const std::pair<const char*, const std::vector<int>*> tecLists[] = {
        {"Tec0Effect", &c.Tec0Effect}, {"Tec0CostCoin", &c.Tec0CostCoin}, {"Tec0CostExp", &c.Tec0CostExp},
        {"Tec1Effect", &c.Tec1Effect}, {"Tec1CostCoin", &c.Tec1CostCoin}, {"Tec1CostExp", &c.Tec1CostExp},
        {"TecEffect", &c.TecEffect},   {"TecCostCoin", &c.TecCostCoin},   {"TecCostExp", &c.TecCostExp}};
    for (const auto& [name, list] : tecLists) {
        AtLeast(name, list->size(), tecEntries,
                "a tech at level TecCardLevelLimit still reads the next entry");
        // Limits, points and costs: a negative one would pay the player or take a placement away.
        for (std::size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i] < 0)
                Fail("Config.json", Row(name, i), "must not be negative, found " + Num((*list)[i]));
        }
    }

    // Entry 0 of these two lists is the limit a player starts with, so the zero that the loop
    // above accepts is refused here.
    const std::pair<const char*, const std::vector<int>*> firstLimits[] = {{"Tec0Effect", &c.Tec0Effect},
                                                                           {"Tec1Effect", &c.Tec1Effect}};
    for (const auto& [name, list] : firstLimits) {
        // The empty test must come first, as reading entry 0 of an empty list is undefined.
        if (!list->empty() && (*list)[0] < 1)
            Fail("Config.json", Row(name, 0),
                 "the starting limit must be at least 1, else nothing can be placed");
    }
    const std::tuple<const char*, int, int> fixedLimits[] = {
        {"HeroCardStarLimit", c.HeroCardStarLimit, _limits.heroCardStarLimit},
        {"TecCardLevelLimit", c.TecCardLevelLimit, _limits.tecCardLevelLimit}};
    for (const auto& [name, value, fixed] : fixedLimits) {
        // A fixed value of 0 switches the comparison off. Otherwise the match must be exact: with
        // 5 fixed, both 4 and 6 fail.
        if (fixed != 0 && value != fixed)
            Fail("Config.json", name,
                 "must be " + Num(fixed) + " to agree with the chests and card marks, found " + Num(value));
    }
}

// Ranges, the high-quality machines and the stage ids a war or a story reaches.
void DesignDataChecker::CheckConfigNumbers() {
    const Config& c = _config;
    if (c.MerchantDiscountPro < 1 || c.MerchantDiscountPro > 100)
        Fail("Config.json", "MerchantDiscountPro", "must be 1 to 100, found " + Num(c.MerchantDiscountPro));
    if (c.ChestYuanBaoMin > c.ChestYuanBaoMax)
        Fail("Config.json", "ChestYuanBaoMin", "must not exceed ChestYuanBaoMax");
    if (c.ChestYuQueMin > c.ChestYuQueMax)
        Fail("Config.json", "ChestYuQueMin", "must not exceed ChestYuQueMax");

    // Needs its own test, since the loop below does nothing for an empty list.
    if (c.InitHighQualityMachineId.empty())
        Fail("Config.json", "InitHighQualityMachineId", "must name at least one machine");
    for (std::size_t i = 0; i < c.InitHighQualityMachineId.size(); ++i)
        Machine("Config.json", Row("InitHighQualityMachineId", i), c.InitHighQualityMachineId[i]);

    // When this fails, the war loop below runs zero times, so no missing stage is reported for it.
    if (c.StartStageId > c.FinishedStageId)
        Fail("Config.json", "StartStageId", "must not exceed FinishedStageId");
    for (int id = c.StartStageId; id <= c.FinishedStageId; ++id) {
        if (!_so.StageDataSo.GetStageData(id))
            Fail("StageDataSo.json", "Datas", "no row for StageId " + Num(id) + ", which a war reaches");
    }
    // Story stages count from 1 whatever StartStageId is. Ids inside the war range are left out
    // because the loop above has reported them: with a war range of 3 to 27, a missing stage 2 is
    // reported here and a missing stage 5 there.
    for (int id = 1; id <= c.FinishedStoryStageId; ++id) {
        if (!_so.StageDataSo.GetStageData(id) && (id < c.StartStageId || id > c.FinishedStageId))
            Fail("StageDataSo.json", "Datas",
                 "no row for StageId " + Num(id) + ", which a story war reaches");
    }
}

} // namespace design_checks
