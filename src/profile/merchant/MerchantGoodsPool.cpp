/*
 * Builds one catalogue out of three tables and draws merchant goods from it in two weighted steps,
 * first a pool and then a goods inside that pool. The pools hold positions in the catalogue, not
 * copies, so they are valid only for the catalogue they were filled from. The order is therefore
 * to build the catalogue, fill the pool of each class, and then draw. Lookup by id works as soon
 * as the catalogue is built.
 */
#include "profile/merchant/MerchantGoodsPool.h"

#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/data/InvalidOperationError.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <string>

namespace {
constexpr int kOfferCount = 10;
constexpr int kNewPlayerDiscount = 9;
constexpr int kTecGoodsCost = 1000;
} // namespace

// The third value is the price and the fourth the draw weight: quality 3 costs 50 Yuque with
// weight 2. Another quality gets weight 0, so such a hero is in the catalogue and can be found by
// id but adds nothing to a weighted draw.
MerchantGoodsPool::HeroGoodsCurrency MerchantGoodsPool::HeroGoodsCurrency::ForQuality(int quality) {
    switch (quality) {
    case 1:
        return {1, ::CurrencyType::Yuanbao, 200, 1};
    case 2:
        return {2, ::CurrencyType::Yuanbao, 600, 2};
    case 3:
        return {3, ::CurrencyType::Yuque, 50, 2};
    case 4:
        return {4, ::CurrencyType::Yuque, 100, 3};
    case 5:
        return {5, ::CurrencyType::Yuque, 200, 3};
    default:
        return {quality, ::CurrencyType::Yuanbao, 0, 0};
    }
}

MerchantGoodsPool::MerchantGoodsPool(std::unique_ptr<engine::IRandom> random) : _random(std::move(random)) {}

MerchantGoodsPool::~MerchantGoodsPool() = default;

void MerchantGoodsPool::SetGoodsList(const ::ConfigSO& configSO) {
    _goodsList.clear();
    // Positions from the old catalogue would point at the wrong goods after the rebuild, so the
    // pools are emptied together with it.
    for (auto* pool : {&_yuanbaoPool, &_yuquePool, &_tecPool, &_heroPool, &_lingPool})
        pool->clear();
    const auto& goodsRows = configSO.GoodsDataSo.datas;
    const auto& heroRows = configSO.HeroDataSO.datas;
    const auto& tecRows = configSO.TecDataSO.datas;
    const int n = static_cast<int>(goodsRows.size());
    const int h = static_cast<int>(heroRows.size());
    for (const GoodsData& row : goodsRows)
        _goodsList.emplace_back(row.goodsId, row.goodsClass, row.id, row.num, row.weight, row.name,
                                row.currencyType, row.cost, _random->Fork());
    for (int j = 0; j < h; ++j) {
        const HeroData& hero = heroRows[static_cast<std::size_t>(j)];
        const HeroGoodsCurrency price = HeroGoodsCurrency::ForQuality(hero.Quality);
        // Hero ids continue after the number of goods rows and tech ids after both: with 20 goods
        // rows and 5 heroes, the first hero goods is 21 and the first tech goods is 26. Adding a
        // row to an earlier table therefore shifts the ids behind it.
        _goodsList.emplace_back(n + j + 1, ::GoodsClass::Hero, hero.HeroId, 1, price.weight, hero.Name,
                                price._currencyType, price._cost, _random->Fork());
    }
    for (int k = 0; k < static_cast<int>(tecRows.size()); ++k) {
        const TecData& tec = tecRows[static_cast<std::size_t>(k)];
        _goodsList.emplace_back(n + h + k + 1, ::GoodsClass::Tec, tec.TecId, 1, 1, tec.Title,
                                ::CurrencyType::Yuanbao, kTecGoodsCost, _random->Fork());
    }
}

std::vector<int>& MerchantGoodsPool::PoolOf(::GoodsClass goodsClass) {
    switch (goodsClass) {
    case ::GoodsClass::Yuanbao:
        return _yuanbaoPool;
    case ::GoodsClass::Yuque:
        return _yuquePool;
    case ::GoodsClass::Tec:
        return _tecPool;
    case ::GoodsClass::Hero:
        return _heroPool;
    case ::GoodsClass::Ling:
        return _lingPool;
    }
    // Reached only by a value outside the five cases, such as a number cast to the enum.
    throw InvalidOperationError("MerchantGoodsPool: no pool of goods class " +
                                engine::FormatInt(static_cast<int>(goodsClass)));
}

const std::vector<int>& MerchantGoodsPool::Pool(::GoodsClass goodsClass) const {
    // PoolOf only selects a member and changes nothing, so dropping const here is harmless, and
    // the result is handed out as const again.
    return const_cast<MerchantGoodsPool*>(this)->PoolOf(goodsClass);
}

void MerchantGoodsPool::SetGoodsPool(::GoodsClass goodsClass) {
    std::vector<int>& pool = PoolOf(goodsClass);
    // Clearing first makes a repeated call refill the pool instead of doubling its positions.
    pool.clear();
    for (int i = 0; i < static_cast<int>(_goodsList.size()); ++i) {
        if (_goodsList[static_cast<std::size_t>(i)].GoodsClass == goodsClass)
            pool.push_back(i);
    }
}

std::vector<std::vector<int>> MerchantGoodsPool::GetGoodsList(const ::Config& config) {
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < kOfferCount; ++i) {
        // Nothing is taken out of the pool after a draw, so the same goods can appear in several
        // of the ten rows.
        const Goods* goods = GetGoodsFromPool(GetPool(config));
        if (!goods)
            throw InvalidOperationError(
                "MerchantGoodsPool.GetGoodsList: the drawn pool has no goods to draw");
        rows.push_back({goods->GoodsId, kNewPlayerDiscount});
    }
    return rows;
}

// The reference points into the catalogue vector and ends its life when SetGoodsList rebuilds it.
Goods& MerchantGoodsPool::GetGoods(int goodsId) {
    for (Goods& goods : _goodsList) {
        if (goods.GoodsId == goodsId)
            return goods;
    }
    throw InvalidOperationError("MerchantGoodsPool.GetGoods: no goods " + engine::FormatInt(goodsId));
}

const Goods* MerchantGoodsPool::FindGoods(int goodsId) const {
    for (const Goods& goods : _goodsList) {
        if (goods.GoodsId == goodsId)
            return &goods;
    }
    return nullptr;
}

const std::vector<int>& MerchantGoodsPool::GetPool(const ::Config& config) {
    // The sum is kept in 64 bits so that the range test below sees the true total before it is
    // narrowed to int for the draw.
    long long total = 0;
    for (int weight : config.poolsWeight)
        total += weight;
    if (total <= 0)
        return _yuanbaoPool;
    if (total > 2147483647LL)
        throw InvalidOperationError("MerchantGoodsPool.GetPool: poolsWeight sums past the int range");
    const int r = _random->Next(0, static_cast<int>(total));
    long long sum = 0;
    for (std::size_t i = 0; i < config.poolsWeight.size(); ++i) {
        sum += config.poolsWeight[i];
        // Picks the first pool whose running sum passes r. With weights 50, 30 and 20, r = 60 is
        // not below 50 but is below 80, so index 1 is taken. A weight of 0 leaves the sum
        // unchanged, so that pool is never picked.
        if (r < sum) {
            switch (i) {
            case 0:
                return _yuanbaoPool;
            case 1:
                return _yuquePool;
            case 2:
                return _lingPool;
            case 3:
                return _heroPool;
            case 4:
                return _tecPool;
            default:
                throw InvalidOperationError("MerchantGoodsPool.GetPool: no pool at index " +
                                            engine::FormatInt(static_cast<long long>(i)));
            }
        }
    }
    return _yuanbaoPool;
}

Goods* MerchantGoodsPool::GetGoodsFromPool(const std::vector<int>& pool) {
    long long total = 0;
    for (int index : pool)
        total += _goodsList.at(static_cast<std::size_t>(index)).Weight;
    // A total past the int range also gives null, because the draw takes an int bound;
    // GetGoodsList turns the null into an exception.
    if (total <= 0 || total > 2147483647LL)
        return nullptr;
    const int r = _random->Next(0, static_cast<int>(total));
    long long sum = 0;
    for (int index : pool) {
        Goods& goods = _goodsList[static_cast<std::size_t>(index)];
        sum += goods.Weight;
        // Weights 1, 3 and 0 make r run from 0 to 3: 0 picks the first goods, 1 to 3 the second,
        // and the third is never drawn.
        if (sum > r)
            return &goods;
    }
    return nullptr;
}
