#pragma once

#include "core/data/DataEnums.h"

#include <memory>
#include <string>

namespace engine {
class IRandom;
}

// One entry of the goods catalogue. Discount is in tenths of the base price (10 = full price); the last
// rolled discount stays with the entry until it is rolled again.
class Goods {
public:
    Goods(int goodsId, ::GoodsClass goodsClass, int id, int num, int weight, std::string name,
          ::CurrencyType currencyType, int cost, std::unique_ptr<engine::IRandom> random);
    ~Goods();
    Goods(Goods&&) noexcept;
    Goods& operator=(Goods&&) noexcept;

    // With the entry's own generator, a chance of 1 in (100 / merchantDiscountPro) of a new discount 1 to 9
    // (always when that quotient is 0 or 1). Throws std::invalid_argument for merchantDiscountPro below 1.
    void SetDiscount(int merchantDiscountPro);
    // Discount := discount, Cost := discount x base price / 10.
    void ApplyDiscount(int discount);
    int BaseCost() const { return _cost; }
    // discount x base price / 10 (integer division).
    static int DiscountedCost(int baseCost, int discount);

    int GoodsId;
    ::GoodsClass GoodsClass;
    int Id;  // tech id (Tec), hero id (Hero) or group id (Ling)
    int Num; // amount of a currency goods
    int Weight;
    std::string Name;
    ::CurrencyType CurrencyType;
    int Cost;
    int Discount = 10;

private:
    int _cost;
    std::unique_ptr<engine::IRandom> _random;
};
