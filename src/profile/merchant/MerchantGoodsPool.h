#pragma once

#include "core/data/DataEnums.h"
#include "profile/merchant/Goods.h"

#include <memory>
#include <vector>

namespace engine {
class IRandom;
}
struct Config;
struct ConfigSO;

// The catalogue of every goods, built once at start-up from the goods, hero and tech tables, and its five
// pools by goods class. Goods ids of hero and tech goods follow the table positions (N + j + 1 and
// N + H + k + 1), which stored offers rely on.
class MerchantGoodsPool {
public:
    // Price class of a hero goods by the hero's quality.
    struct HeroGoodsCurrency {
        int _heroQ = 0;
        ::CurrencyType _currencyType = ::CurrencyType::Yuanbao;
        int _cost = 0;
        int weight = 0;
        static HeroGoodsCurrency ForQuality(int quality);
    };

    // random: the catalogue's generator, shared by all its draws; each goods forks its own from it.
    explicit MerchantGoodsPool(std::unique_ptr<engine::IRandom> random);
    ~MerchantGoodsPool();

    // Rebuilds the catalogue (every goods at full price); the pools are emptied until SetGoodsPool.
    void SetGoodsList(const ::ConfigSO& configSO);
    // Fills the pool of the class with the catalogue goods of that class, in catalogue order.
    void SetGoodsPool(::GoodsClass goodsClass);

    // Ten drawn offers (goods id, 9). Throws InvalidOperationError when a drawn pool has no drawable goods.
    std::vector<std::vector<int>> GetGoodsList(const ::Config& config);
    // The first catalogue goods with the id; throws InvalidOperationError without one.
    Goods& GetGoods(int goodsId);
    const Goods* FindGoods(int goodsId) const; // null without one

    // The pool picked by poolsWeight (0 Yuanbao, 1 Yuque, 2 Ling, 3 Hero, 4 Tec; a zero total picks Yuanbao).
    const std::vector<int>& GetPool(const ::Config& config);
    // A goods of the pool drawn by weight; null for an empty pool or one whose weights are all 0.
    Goods* GetGoodsFromPool(const std::vector<int>& pool);

    const std::vector<Goods>& GoodsList() const { return _goodsList; }
    const std::vector<int>& Pool(::GoodsClass goodsClass) const; // catalogue positions

private:
    std::vector<int>& PoolOf(::GoodsClass goodsClass);

    std::unique_ptr<engine::IRandom> _random;
    std::vector<Goods> _goodsList;
    std::vector<int> _yuanbaoPool, _yuquePool, _tecPool, _heroPool, _lingPool;
};
