/*
 * Draws shop offers from the equipment table, with odds in proportion to weight, and holds them in
 * a public list. A refill repeats the single draw and a removal erases one entry; both send the
 * same event last, so listeners read the finished list.
 */
#include "run/shops/EqStoreManager.h"

#include "core/data/ConfigSO.h"
#include "core/data/InvalidOperationError.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/util/Random.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kOffers = 3;

} // namespace

void EqStoreManager::SetList() {
    EqStoreList.clear();
    for (int i = 0; i < kOffers; ++i)
        EqStoreList.push_back(GetEq());
    Game::SendEvent(GameEvents::Stage_EqStore_Set);
}

void EqStoreManager::RemoveEq(const Equipment& eq) {
    auto it = std::find(EqStoreList.begin(), EqStoreList.end(), eq);
    if (it != EqStoreList.end())
        EqStoreList.erase(it);
    Game::SendEvent(GameEvents::Stage_EqStore_Set);
}

Equipment EqStoreManager::GetEq() {
    const auto& rows = Game::ConfigSO().EqDataSO.Datas;
    long long total = 0;
    for (const EqData& row : rows)
        total += std::max(row.Weight, 0);
    // Summing in long long and checking here keeps the cast to int below exact.
    if (total <= 0 || total > std::numeric_limits<int>::max())
        throw InvalidOperationError("EqStoreManager.GetEq: the equipment weights add up to no draw");
    const int r = _random.Fork()->Next(static_cast<int>(total));
    long long sum = 0;
    // Weights 2, 0, 3 total 5: r = 1 stops at the first row (2 > 1), r = 2 runs on to the third (5
    // > 2). The strict comparison keeps a zero-weight row from being drawn.
    for (const EqData& row : rows) {
        sum += std::max(row.Weight, 0);
        if (sum > r)
            return Equipment(row);
    }
    throw InvalidOperationError("EqStoreManager.GetEq: no piece drawn");
}
