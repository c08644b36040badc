/*
 * Decides whether a save record can be applied, and first removes card rows that the tables no
 * longer know. DropUnknownCardRows is the only step that changes the record; the check itself
 * reads it and returns a reason as text, empty for success. The check goes from shape to meaning:
 * missing values, lengths, widths and signs come first, because the later id, goods and discount
 * tests index into the rows without testing their size. The first reason found ends the check, so
 * a record with several faults reports just one.
 */
#include "profile/world/SaveRecordCheck.h"

#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "engine/util/NumberText.h"
#include "profile/chests/ChestManager.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "profile/merchant/MerchantTimes.h"
#include "profile/wealth/GroupTimesManager.h"
#include "profile/wealth/StageRecordManager.h"
#include "profile/world/PlayerDataSave.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

using engine::FormatInt;

// Tests presence, then length, then sign, so the elements are read only when the array exists and
// has exactly the wanted length.
std::string CheckArray(const std::optional<IntArray>& values, const char* key, std::size_t length) {
    if (!values)
        return std::string(key) + " is missing";
    if (values->size() != length)
        return std::string(key) + " holds " + FormatInt(static_cast<long long>(values->size())) +
               " elements, not " + FormatInt(static_cast<long long>(length));
    for (std::size_t i = 0; i < values->size(); ++i) {
        if ((*values)[i] < 0)
            return std::string(key) + "[" + FormatInt(static_cast<long long>(i)) + "] is negative";
    }
    return {};
}

// Unlike CheckArray it sets no number of rows, so an empty grid passes; only the width of a row is
// fixed.
std::string CheckGrid(const std::optional<IntGrid>& rows, const char* key, std::size_t width) {
    if (!rows)
        return std::string(key) + " is missing";
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const std::string where = std::string(key) + "[" + FormatInt(static_cast<long long>(i)) + "]";
        if ((*rows)[i].size() != width)
            return where + " holds " + FormatInt(static_cast<long long>((*rows)[i].size())) +
                   " numbers, not " + FormatInt(static_cast<long long>(width));
        for (int value : (*rows)[i]) {
            if (value < 0)
                return where + " holds a negative number";
        }
    }
    return {};
}

// Needs rows with at least one number, as it reads the id from column 0; CheckGrid must have
// passed before.
template <class Lookup> std::string CheckCardIds(const IntGrid& rows, const char* key, Lookup isInTable) {
    std::set<int> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int id = rows[i][0];
        const std::string where = std::string(key) + "[" + FormatInt(static_cast<long long>(i)) + "]";
        if (!isInTable(id))
            return where + ": the id " + FormatInt(id) + " is not in its table";
        // The insert reports false when the set already held the id, so the second row of a pair
        // is the one named.
        if (!seen.insert(id).second)
            return where + ": the id " + FormatInt(id) + " is listed twice";
    }
    return {};
}

template <class Lookup>
void DropUnknown(std::optional<IntGrid>& rows, const char* key, Lookup isInTable,
                 std::vector<std::string>& dropped) {
    // A missing grid is left missing, so that CheckGrid can report it.
    if (!rows)
        return;
    std::erase_if(*rows, [&](const std::vector<int>& row) {
        if (row.size() != 3 || isInTable(row[0]))
            return false;
        // Each removed row adds its own entry: an unknown id 999 in two hero rows gives
        // "heroCards: 999" twice.
        dropped.push_back(std::string(key) + ": " + FormatInt(row[0]));
        return true;
    });
}

} // namespace

std::vector<std::string> DropUnknownCardRows(PlayerDataSave& record, const ConfigSO& configSO) {
    std::vector<std::string> dropped;
    DropUnknown(
        record.heroCards, "heroCards", [&](int id) { return configSO.HeroDataSO.GetHeroData(id) != nullptr; },
        dropped);
    DropUnknown(
        record.tecCards, "tecCards", [&](int id) { return configSO.TecDataSO.GetTecData(id) != nullptr; },
        dropped);
    return dropped;
}

std::string CheckPlayerDataSave(const PlayerDataSave& record, const Config& config, const ConfigSO& configSO,
                                const MerchantGoodsPool& goodsPool) {
    if (record.yuanBao < 0)
        return "yuanBao is negative";
    if (record.yuQue < 0)
        return "yuQue is negative";
    if (record.merchantTimes < 0)
        return "merchantTimes is negative";
    // All seven checks run while the list is built, before the loop starts, so none of them may
    // rely on another having passed. The order of the list decides which reason is returned.
    for (const std::string& error :
         {CheckArray(record.chests, "chests", ChestManager::kChestKinds),
          CheckGrid(record.heroCards, "heroCards", 3), CheckGrid(record.tecCards, "tecCards", 3),
          CheckArray(record.groupTimes, "groupTimes", kPlayGroupCount),
          CheckArray(record.stageRecords, "stageRecords", kPlayGroupCount),
          CheckGrid(record.goodsList, "goodsList", 2),
          CheckArray(record.storyStageTimes, "storyStageTimes", 2)}) {
        if (!error.empty())
            return error;
    }
    // The grids may be dereferenced from here on, since the loop above returned for a missing one.
    std::string error = CheckCardIds(*record.heroCards, "heroCards",
                                     [&](int id) { return configSO.HeroDataSO.GetHeroData(id) != nullptr; });
    if (error.empty())
        error = CheckCardIds(*record.tecCards, "tecCards",
                             [&](int id) { return configSO.TecDataSO.GetTecData(id) != nullptr; });
    if (!error.empty())
        return error;
    for (std::size_t i = 0; i < record.goodsList->size(); ++i) {
        const std::vector<int>& row = (*record.goodsList)[i];
        const std::string where = "goodsList[" + FormatInt(static_cast<long long>(i)) + "]";
        if (!goodsPool.FindGoods(row[0]))
            return where + ": no goods " + FormatInt(row[0]) + " in the catalogue";
        // CheckGrid lets a discount of 0 through, as it refuses only negative numbers; the lower
        // bound here catches it.
        if (row[1] < 1 || row[1] > 10)
            return where + ": the discount " + FormatInt(row[1]) + " is not 1 to 10";
    }
    const auto& stories = configSO.StoryStageManager.storyStageDataSOs;
    // With no story stages in the table none_of is true, so every record is refused.
    if (std::none_of(stories.begin(), stories.end(),
                     [&](const auto& story) { return story.StoryStageId == record.storyStageId; }))
        return "storyStageId " + FormatInt(record.storyStageId) + " is not a story stage";
    // Refresh counts beyond kPriceSteps share the price at that index, so a large count does not
    // need a longer table. With two prices a count of 1 passes; a count of 2 is refused when
    // kPriceSteps is 2 or more, because index 2 has no entry.
    const int priceIndex = std::min(record.merchantTimes, MerchantTimes::kPriceSteps);
    if (priceIndex >= static_cast<int>(config.MerchantResetPrice.size()))
        return "MerchantResetPrice has no price for " + FormatInt(priceIndex) + " refreshes";
    return {};
}
