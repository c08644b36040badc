/*
 * Holds a goods' fixed base price apart from its current price, so that a discount is always
 * worked out from the full price and never compounds with an earlier one.
 */
#include "profile/merchant/Goods.h"

#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <stdexcept>
#include <utility>

Goods::Goods(int goodsId, ::GoodsClass goodsClass, int id, int num, int weight, std::string name,
             ::CurrencyType currencyType, int cost, std::unique_ptr<engine::IRandom> random)
    : GoodsId(goodsId), GoodsClass(goodsClass), Id(id), Num(num), Weight(weight), Name(std::move(name)),
      CurrencyType(currencyType), Cost(cost), _cost(cost), _random(std::move(random)) {}

Goods::~Goods() = default;
Goods::Goods(Goods&&) noexcept = default;
Goods& Goods::operator=(Goods&&) noexcept = default;

void Goods::SetDiscount(int merchantDiscountPro) {
    if (merchantDiscountPro < 1)
        throw std::invalid_argument("Goods.SetDiscount: MerchantDiscountPro " +
                                    engine::FormatInt(merchantDiscountPro) + " is below 1");
    const int n = 100 / merchantDiscountPro;
    // A value of 30 gives n = 3, a one in three chance; above 50, n is 1 or 0 and the roll happens
    // without a chance draw.
    if (n <= 1 || _random->Next(0, n) == 0)
        ApplyDiscount(_random->Next(1, 10));
}

void Goods::ApplyDiscount(int discount) {
    Discount = discount;
    Cost = DiscountedCost(_cost, discount);
}

int Goods::DiscountedCost(int baseCost, int discount) {
    // The product is formed in 64 bits so a large price cannot overflow; the division rounds down,
    // so 3 tenths of 55 is 165 / 10 = 16.
    return static_cast<int>(static_cast<long long>(discount) * baseCost / 10);
}
