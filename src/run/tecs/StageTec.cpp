/*
 * Builds a run tech from its table row and reads the effect and price of its current level from
 * the config lists. The constructor ends in SetEffect, which picks the lists by id and the entries
 * by Level, so whoever changes Level must call it again. A missing row or list entry throws
 * std::out_of_range.
 */
#include "run/tecs/StageTec.h"

#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/util/NumberText.h"
#include "profile/cards/TecCardManager.h"
#include "profile/world/World.h"

#include <stdexcept>
#include <vector>

namespace {

const TecData& RowOf(int tecId) {
    const TecData* row = Game::ConfigSO().TecDataSO.GetTecData(tecId);
    if (!row)
        throw std::out_of_range("StageTec: the tech table has no tech " + engine::FormatInt(tecId));
    return *row;
}

struct TecLists {
    const std::vector<int>& effect;
    const std::vector<int>& costCoin;
    const std::vector<int>& costExp;
};

TecLists ListsOf(int tecId) {
    const Config& config = Game::Config();
    if (tecId == 0)
        return {config.Tec0Effect, config.Tec0CostCoin, config.Tec0CostExp};
    if (tecId == 1)
        return {config.Tec1Effect, config.Tec1CostCoin, config.Tec1CostExp};
    return {config.TecEffect, config.TecCostCoin, config.TecCostExp};
}

int Entry(const std::vector<int>& list, int index, int tecId) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw std::out_of_range("StageTec " + engine::FormatInt(tecId) + ": no list entry " +
                                engine::FormatInt(index));
    return list[static_cast<std::size_t>(index)];
}

} // namespace

StageTec::StageTec(int tecId) : TecBaseInfo(TecBaseInfo::From(RowOf(tecId))) {
    SetEffect();
}

void StageTec::SetEffect() {
    const int id = TecBaseInfo.TecId;
    const TecLists lists = ListsOf(id);
    // At Level 0 the current effect is entry 0, while the next effect and both costs come from
    // entry 1. The highest level reached therefore still needs an entry after it in all three
    // lists, or Entry throws.
    TecEffectA = Entry(lists.effect, Level, id);
    TecEffectB = Entry(lists.effect, Level + 1, id);
    CostCoinNow = Entry(lists.costCoin, Level + 1, id);
    CostExpNow = Entry(lists.costExp, Level + 1, id);
    const TecCard* card = Game::World().PlayerData().TecCardManager().GetTecCard(id);
    // Without a card of this id the limit is 0; Level is not compared with it here.
    LevelLimit = card ? card->TecCardLevel() : 0;
}
