/*
 * Keeps the merchant's current offers as copies of catalogue prices. A refresh draws ids from the
 * pool, lets the catalogue entry roll its discount and copies the result; buying looks an offer up
 * by value and removes it. Saving and loading go through id and discount pairs, with the catalogue
 * supplying the price again.
 */
#include "profile/merchant/MerchantGoods.h"

#include "core/data/Config.h"
#include "core/data/InvalidOperationError.h"
#include "core/events/GameEvents.h"
#include "engine/util/NumberText.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "profile/world/IProfileServices.h"

#include <algorithm>

MerchantOffer MerchantGoods::OfferOf(const Goods& goods) {
    return {goods.GoodsId, goods.Discount, goods.Cost};
}

void MerchantGoods::ResetGoods() {
    MerchantGoodsPool& pool = _services->MerchantGoodsPool();
    const Config& config = _services->Config();
    std::vector<MerchantOffer> offers;
    for (const std::vector<int>& row : pool.GetGoodsList(config)) {
        Goods& goods = pool.GetGoods(row.at(0));
        // When the roll misses, the entry keeps its last discount, so the offer can still be a
        // reduced one. A goods drawn twice rolls twice on the same entry, but the copy taken
        // earlier keeps its own price.
        goods.SetDiscount(config.MerchantDiscountPro);
        offers.push_back(OfferOf(goods));
    }
    // The new list replaces the old one only when it is complete, so a draw that throws leaves the
    // previous offers listed.
    _playerGoodsList = std::move(offers);
    _services->SendEvent(GameEvents::P_MerchantGoods_Update);
}

bool MerchantGoods::Contains(const MerchantOffer& goods) const {
    return std::find(_playerGoodsList.begin(), _playerGoodsList.end(), goods) != _playerGoodsList.end();
}

void MerchantGoods::RemoveGoods(const MerchantOffer& goods) {
    // Equality covers id, discount and cost, so the same goods at another discount does not match.
    const auto it = std::find(_playerGoodsList.begin(), _playerGoodsList.end(), goods);
    if (it == _playerGoodsList.end())
        throw InvalidOperationError("MerchantGoods.RemoveGoods: goods " + engine::FormatInt(goods.GoodsId) +
                                    " is not offered");
    _playerGoodsList.erase(it);
    _services->SendEvent(GameEvents::P_MerchantGoods_Update);
}

void MerchantGoods::SaveLoad(const std::vector<std::vector<int>>& goodsList) {
    MerchantGoodsPool& pool = _services->MerchantGoodsPool();
    _playerGoodsList.clear();
    for (const std::vector<int>& row : goodsList) {
        Goods& goods = pool.GetGoods(row.at(0));
        // The cost is worked out again from the catalogue's base price, which is why saved rows
        // need no cost.
        goods.ApplyDiscount(row.at(1));
        _playerGoodsList.push_back(OfferOf(goods));
    }
    _services->SendEvent(GameEvents::P_MerchantGoods_Update);
}

std::vector<std::vector<int>> MerchantGoods::ToDataSave() const {
    std::vector<std::vector<int>> rows;
    rows.reserve(_playerGoodsList.size());
    for (const MerchantOffer& offer : _playerGoodsList)
        rows.push_back({offer.GoodsId, offer.Discount});
    return rows;
}
