/*
 * Checks the goods rows one at a time and then the pool weights against the goods that can exist.
 * CheckGoods covers unique ids, number ranges and links to heroes, techs and groups, and ends by
 * calling CheckGoodsPools, which judges the table as a whole. Both read the loaded tables and hand
 * each finding to Fail with the file name and the path of the entry. The lookups _tecs and _groups
 * must be filled first, or every tech and group id would count as unknown.
 */
#include "core/data/checks/DesignDataChecker.h"

#include <algorithm>

namespace design_checks {

void DesignDataChecker::CheckGoods() {
    const auto& rows = _so.GoodsDataSo.datas;
    Unique("GoodsDataSo.json", "datas", rows, "goodsId", [](const GoodsData& g) { return g.goodsId; });
    // The merchant numbers one hero goods per hero row and one tech goods per tech row after the rows.
    const std::int64_t firstGenerated = static_cast<std::int64_t>(rows.size());
    // With 20 goods rows, 5 heroes and 8 techs, firstGenerated is 20 and lastGenerated is 33, so
    // ids 21 to 33 are reserved.
    const std::int64_t lastGenerated =
        firstGenerated + static_cast<std::int64_t>(_so.HeroDataSO.datas.size() + _so.TecDataSO.datas.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GoodsData& g = rows[i];
        const std::string row = Row("datas", i);
        if (g.weight <= 0)
            Fail("GoodsDataSo.json", row + ".weight",
                 "must be more than zero, found " + Num(g.weight) +
                     " (a goods of weight 0 is never offered)");
        if (g.cost <= 0)
            Fail("GoodsDataSo.json", row + ".cost", "must be more than zero");
        if (g.num < 1)
            Fail("GoodsDataSo.json", row + ".num",
                 "must be at least 1, found " + Num(g.num) + " (the count the purchase gives)");
        // The lower bound is the row count itself, which a row may still use. With no hero or tech
        // rows both bounds are equal and no id can match.
        if (g.goodsId > firstGenerated && g.goodsId <= lastGenerated)
            Fail("GoodsDataSo.json", row + ".goodsId",
                 "ids " + Num(firstGenerated + 1) + " to " + Num(lastGenerated) +
                     " belong to the generated hero and tech goods");
        // The class decides which table the id points into. Yuanbao and Yuque goods reach no
        // branch, so their id is not checked.
        if (g.goodsClass == GoodsClass::Hero)
            Hero("GoodsDataSo.json", row + ".id", g.id);
        else if (g.goodsClass == GoodsClass::Tec && !_tecs.contains(g.id))
            Fail("GoodsDataSo.json", row + ".id", "tech " + Num(g.id) + " does not exist");
        else if (g.goodsClass == GoodsClass::Ling && !_groups.contains(g.id))
            Fail("GoodsDataSo.json", row + ".id", "group " + Num(g.id) + " does not exist");
    }
    CheckGoodsPools();
}

void DesignDataChecker::CheckGoodsPools() {
    // One kind of goods as the weights see it. The position in the array below ties a pool to its
    // weight, so the two orders must stay the same.
    struct Pool {
        GoodsClass goodsClass;
        const char* name;
        const char* madeFrom; // the rows the merchant also makes goods of this class from, if any
        std::size_t madeFromRows;
    };
    // In poolsWeight order.
    const Pool pools[] = {{GoodsClass::Yuanbao, "Yuanbao", nullptr, 0},
                          {GoodsClass::Yuque, "Yuque", nullptr, 0},
                          {GoodsClass::Ling, "Ling", nullptr, 0},
                          {GoodsClass::Hero, "Hero", "HeroDataSO.json", _so.HeroDataSO.datas.size()},
                          {GoodsClass::Tec, "Tec", "TecDataSO.json", _so.TecDataSO.datas.size()}};
    const auto& weights = _config.poolsWeight;
    const auto& rows = _so.GoodsDataSo.datas;
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (std::size_t i = 0; i < weights.size() && i < std::size(pools); ++i) {
        const Pool& pool = pools[i];
        // A pool passes when it is switched off, when its goods are generated, or when one row has
        // its class. A Ling weight of 10 with no Ling row fails; a Hero weight of 10 passes with
        // no Hero goods as long as one hero row exists.
        if (weights[i] <= 0 || pool.madeFromRows > 0 ||
            std::any_of(rows.begin(), rows.end(),
                        [&](const GoodsData& g) { return g.goodsClass == pool.goodsClass; }))
            continue;
        Fail("Config.json", Row("poolsWeight", i),
             "the " + std::string(pool.name) + " pool has weight " + Num(weights[i]) +
                 " but GoodsDataSo.json holds no " + pool.name + " goods" +
                 (pool.madeFrom ? std::string(" and ") + pool.madeFrom + " no rows to make them from"
                                : std::string()));
    }
}

} // namespace design_checks
