#pragma once

#include "engine/base/Handle.h"
#include "profile/merchant/MerchantGoods.h"
#include "ui/chest/View_Merchant.h"

#include <array>
#include <functional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// One offer of the merchant: the picture of its class, its name, price and currency, and the discount badge.
class Page_Chest::View_Merchant::GoodsPrefab final : public AOT::BaseUis::UiBase {
public:
    explicit GoodsPrefab(AOT::Views::IView* view);

    // Fills the item and binds btn_buy (click, then buy with a copy of the offer). A goods id outside the
    // catalogue, or a hero or tech outside its table, throws std::out_of_range.
    void SetPrefab(const MerchantOffer& goods, std::function<void(const MerchantOffer&)> buy);

private:
    std::array<engine::Handle<engine::GameObject>, 5> _classImages; // by GoodsClass
    engine::Handle<engine::Image> _imgTec;
    engine::Handle<engine::Image> _imgHero;
    engine::Handle<engine::Image> _imgLing;
    engine::Handle<engine::Text> _textName;
    engine::Handle<engine::Button> _btnBuy;
    engine::Handle<engine::Image> _imgCost;
    engine::Handle<engine::Text> _textCost;
    engine::Handle<engine::GameObject> _imgDiscount;
    engine::Handle<engine::Text> _textDiscount;
};
