#pragma once

#include "engine/json/JsonRecord.h"

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

using IntArray = std::vector<int>;
using IntGrid = std::vector<std::vector<int>>;

// The save record: the content of "save.json" and of a cloud record's game file. Keys in this order; a
// balance, count or flag at its default is left out of the text, arrays and grids are always written (an
// absent one reads as none, which does not load).
class PlayerDataSave {
public:
    PlayerDataSave() = default;
    PlayerDataSave(int yuanBao, int yuQue, IntArray chests, IntGrid heroCards, IntGrid tecCards,
                   IntArray groupTimes, IntArray stageRecords, IntGrid goodsList, int merchantTimes,
                   bool isUnlockWeeklyReset, bool hasWeeklyReset, IntArray storyStageTimes, int storyStageId)
        : yuanBao(yuanBao), yuQue(yuQue), chests(std::move(chests)), heroCards(std::move(heroCards)),
          tecCards(std::move(tecCards)), groupTimes(std::move(groupTimes)),
          stageRecords(std::move(stageRecords)), goodsList(std::move(goodsList)),
          merchantTimes(merchantTimes), isUnlockWeeklyReset(isUnlockWeeklyReset),
          hasWeeklyReset(hasWeeklyReset), storyStageTimes(std::move(storyStageTimes)),
          storyStageId(storyStageId) {}

    int yuanBao = 0;
    int yuQue = 0;
    std::optional<IntArray> chests;       // 20: chests held per kind
    std::optional<IntGrid> heroCards;     // rows (hero id, star, duplicates): group 0, then 1, 2, 3
    std::optional<IntGrid> tecCards;      // rows (tech id, level, duplicates)
    std::optional<IntArray> groupTimes;   // 15: attempts left today of group i + 1
    std::optional<IntArray> stageRecords; // 15: best stage of group i + 1
    std::optional<IntGrid> goodsList;     // rows (goods id, discount in tenths)
    int merchantTimes = 0;
    bool isUnlockWeeklyReset = false;
    bool hasWeeklyReset = false;
    std::optional<IntArray> storyStageTimes; // 2: story attempts, advert attempts
    int storyStageId = 0;

    friend bool operator==(const PlayerDataSave&, const PlayerDataSave&) = default;

    static auto JsonFields() {
        using engine::json::Field;
        using S = PlayerDataSave;
        return std::tuple{Field{"yuanBao", &S::yuanBao},
                          Field{"yuQue", &S::yuQue},
                          Field{"chests", &S::chests},
                          Field{"heroCards", &S::heroCards},
                          Field{"tecCards", &S::tecCards},
                          Field{"groupTimes", &S::groupTimes},
                          Field{"stageRecords", &S::stageRecords},
                          Field{"goodsList", &S::goodsList},
                          Field{"merchantTimes", &S::merchantTimes},
                          Field{"isUnlockWeeklyReset", &S::isUnlockWeeklyReset},
                          Field{"hasWeeklyReset", &S::hasWeeklyReset},
                          Field{"storyStageTimes", &S::storyStageTimes},
                          Field{"storyStageId", &S::storyStageId}};
    }
};
