/*
 * Turns a merchant offer into a filled list item. The offer supplies the goods id, cost and
 * discount; the catalogue entry found by that id supplies the class, name, row id and currency.
 * The constructor collects the handles once, and SetPrefab then picks the picture, writes the
 * texts and binds the buy button.
 */
#include "ui/chest/GoodsPrefab.h"

#include "core/assets/IResource.h"
#include "core/data/DesignRecords.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/merchant/Goods.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "ui/UiBind.h"
#include "ui/UiLookups.h"

#include <stdexcept>

namespace {

// The order must match the numeric values of GoodsClass, because SetPrefab compares a position in
// this list with the enum value.
constexpr const char* kClassImages[] = {"img_yuanbao", "img_yuque", "img_tec", "img_hero", "img_ling"};

} // namespace

Page_Chest::View_Merchant::GoodsPrefab::GoodsPrefab(AOT::Views::IView* view)
    : UiBase(view, true, "GoodsPrefab") {
    // The loop runs over the five handles, so the name list needs at least as many entries.
    for (std::size_t i = 0; i < _classImages.size(); ++i)
        _classImages[i] = &view->Get<engine::Image>(kClassImages[i]).Owner();
    _imgTec = UiBind::Control<engine::Image>(*view, "img_tec");
    _imgHero = UiBind::Control<engine::Image>(*view, "img_hero");
    _imgLing = UiBind::Control<engine::Image>(*view, "img_ling");
    _textName = UiBind::Control<engine::Text>(*view, "text_name");
    _btnBuy = UiBind::Control<engine::Button>(*view, "btn_buy");
    _imgCost = UiBind::Control<engine::Image>(*view, "img_cost");
    _textCost = UiBind::Control<engine::Text>(*view, "text_cost");
    _imgDiscount = &view->Get<engine::Image>("img_discount").Owner();
    _textDiscount = UiBind::Control<engine::Text>(*view, "text_discount");
}

void Page_Chest::View_Merchant::GoodsPrefab::SetPrefab(const MerchantOffer& goods,
                                                       std::function<void(const MerchantOffer&)> buy) {
    const ::Goods* entry = Game::MerchantGoodsPool().FindGoods(goods.GoodsId);
    if (!entry)
        throw std::out_of_range("goods " + engine::FormatInt(goods.GoodsId) + " is not in the catalogue");
    const IResource& resource = Game::Resource();
    const auto goodsClass = static_cast<std::size_t>(entry->GoodsClass);
    // Sets all five states, whatever the template left on: class value 2 shows img_tec and hides
    // the other four.
    for (std::size_t i = 0; i < _classImages.size(); ++i)
        UiBind::SetActive(_classImages[i], i == goodsClass);
    switch (entry->GoodsClass) {
    // The two currencies need no sprite here; the loop above has already switched on their
    // pictures.
    case GoodsClass::Yuanbao:
    case GoodsClass::Yuque:
        UiBind::SetText(_textName, entry->Name);
        break;
    case GoodsClass::Tec: {
        // For a tech or a hero, entry->Id is a row id in the design table, and the name shown
        // comes from that row instead of entry->Name.
        const TecData& tec = UiLookups::Tec(entry->Id);
        UiBind::SetSprite(_imgTec, resource.GetTecCardImage(tec.ImgId));
        UiBind::SetText(_textName, tec.Title);
        break;
    }
    case GoodsClass::Hero: {
        const HeroData& hero = UiLookups::Hero(entry->Id);
        UiBind::SetSprite(_imgHero, resource.GetHeroCardImage(hero.CardSpriteId));
        UiBind::SetText(_textName, hero.Name);
        break;
    }
    case GoodsClass::Ling:
        UiBind::SetSprite(_imgLing, resource.GetGroupImage(entry->Id));
        UiBind::SetText(_textName, entry->Name);
        break;
    }
    UiBind::SetSprite(_imgCost, resource.GetCurrencyImage(entry->CurrencyType));
    UiBind::SetText(_textCost, engine::FormatInt(goods.Cost));
    // A discount of 8 switches the badge on with the text 8, while 0 and 10 do not switch it on.
    if (goods.Discount != 0 && goods.Discount != 10) {
        UiBind::SetActive(_imgDiscount, true);
        UiBind::SetText(_textDiscount, engine::FormatInt(goods.Discount));
    }
    if (engine::Button* button = _btnBuy.Get()) {
        // Without this, filling the same item again would keep the former offer's listener, and
        // one click would buy twice.
        button->RemoveAllListeners();
        UiBind::OnClick(*button, [buy = std::move(buy), offer = goods] { buy(offer); });
    }
}
