/*
 * Mirrors the profile's offers as a list of items. The update event leads to SetList, which drops
 * the old items and builds one for each offer. A click goes to PlayerDataController and edits
 * nothing in the list directly; the change comes back through the event.
 */
#include "ui/chest/View_Goods.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "profile/controller/PlayerDataController.h"
#include "profile/merchant/MerchantGoods.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/chest/GoodsPrefab.h"

Page_Chest::View_Merchant::View_Goods::View_Goods(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_Goods") {
    _goodsList = std::make_unique<AOT::BaseUis::ListViewUi<GoodsPrefab>>(view, "prefab_goods", "view_goods",
                                                                         true, true);
    Game::RegEvent(GameEvents::P_MerchantGoods_Update, view->GetView().Life(),
                   [this](const AOT::Utls::ObjectBag&) { SetList(); });
}

Page_Chest::View_Merchant::View_Goods::~View_Goods() = default;

void Page_Chest::View_Merchant::View_Goods::SetList() {
    // The old items go first, otherwise each update would append the offers to those already
    // shown.
    _goodsList->ClearList([](GoodsPrefab& item) { item.Destroy(); });
    // A copy: buying rebuilds this list from inside the click, while the loop would still walk the profile's.
    const std::vector<MerchantOffer> offers = Game::World().PlayerData().MerchantGoods().PlayerGoodsList();
    // The factory wraps the copied view in a GoodsPrefab, and the item that Instance returns is
    // filled at once. If SetPrefab throws for an unknown goods id, the loop ends there and the
    // later offers get no item.
    for (const MerchantOffer& offer : offers)
        _goodsList->Instance([](AOT::Views::View& copy) { return std::make_unique<GoodsPrefab>(&copy); })
            .SetPrefab(offer, [](const MerchantOffer& goods) {
                Game::GetController<PlayerDataController>().BuyGoods(goods);
            });
}
