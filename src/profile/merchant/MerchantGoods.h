#pragma once

#include <vector>

class IProfileServices;
class Goods;

// One offer of the merchant: a value of its own, so two offers of one goods keep their own discount.
struct MerchantOffer {
    int GoodsId = 0;
    int Discount = 10; // tenths of the base price, 1 to 10
    int Cost = 0;      // Discount x base price / 10
    friend bool operator==(const MerchantOffer&, const MerchantOffer&) = default;
};

// The merchant's current offers in display order.
class MerchantGoods {
public:
    explicit MerchantGoods(IProfileServices& services) : _services(&services) {}

    const std::vector<MerchantOffer>& PlayerGoodsList() const { return _playerGoodsList; }

    // Ten new offers drawn from the catalogue, each goods rolling its discount. Announces
    // "P_MerchantGoods_Update".
    void ResetGoods();
    bool Contains(const MerchantOffer& goods) const;
    // Removes the first offer equal to goods and announces; throws InvalidOperationError when none is listed.
    void RemoveGoods(const MerchantOffer& goods);

    // Offers from validated rows (goods id, discount); the catalogue goods keep that discount as their last
    // roll. Announces "P_MerchantGoods_Update".
    void SaveLoad(const std::vector<std::vector<int>>& goodsList);
    std::vector<std::vector<int>> ToDataSave() const;

private:
    static MerchantOffer OfferOf(const Goods& goods);

    IProfileServices* _services;
    std::vector<MerchantOffer> _playerGoodsList;
};
