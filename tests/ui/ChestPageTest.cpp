// The chests and merchant tab: chest counts and choice, opening, and the offers by goods class.
#include "core/assets/IResource.h"
#include "core/data/ConfigSO.h"
#include "core/data/DesignRecords.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/app/App.h"
#include "engine/render/SpriteId.h"
#include "engine/util/NumberText.h"
#include "profile/chests/ChestManager.h"
#include "profile/merchant/Goods.h"
#include "profile/merchant/MerchantGoods.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/MenuFixture.h"
#include "ui/UIManager.h"
#include "ui/chest/Page_Chest.h"
#include "ui/chest/View_Goods.h"
#include "ui/chest/View_Merchant.h"

#include <string>
#include <vector>

namespace {

// Expected goods are looked up in the catalogue by class instead of by fixed ids, and offers are
// addressed by their position in the merchant list.
class ChestPageTest : public MenuTest {
protected:
    // The first catalogue goods of a class.
    const Goods& FirstOf(GoodsClass goodsClass) {
        // Goes up from id 1 to 999, so the lowest id of the class wins; ids without goods give
        // null and are skipped.
        for (int id = 1; id < 1000; ++id)
            if (const Goods* g = Game::MerchantGoodsPool().FindGoods(id); g && g->GoodsClass == goodsClass)
                return *g;
        throw std::logic_error("no goods of that class in the catalogue");
    }
    std::string Item(int i, const std::string& child) {
        return "page_chest/view_merchant/view_goods//prefab_goods[" + std::to_string(i) + "]/" + child;
    }
    // Counts the rows of the view, not those of the profile, so a test can compare the two.
    std::size_t Offers() { return run.Pages().PageChest().Merchant().Goods().Count(); }
};

TEST_F(ChestPageTest, TheCountsFollowTheProfileAndAKindMustBeChosenBeforeOpening) {
    Click("ui_bottom/btn_chest");
    const auto& chests = Game::World().PlayerData().ChestManager().Chests();
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(Read("page_chest/text_chest" + std::to_string(kind) + "C"),
                  engine::FormatInt(chests[static_cast<std::size_t>(kind)]));
    // No kind has been chosen yet, so opening is refused with tip 3.
    Click("page_chest/btn_Open5Chest");
    EXPECT_EQ(LastTip(), 3);
    // A kind can be chosen even when none of it is held: the cue moves to it, and only the opening
    // is refused, with tip 2.
    Click("page_chest/btn_chest4");
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(Shown("page_chest/img_cue" + std::to_string(kind)), kind == 4) << kind;
    Click("page_chest/btn_OpenChest");
    EXPECT_EQ(LastTip(), 2) << "no chest of kind 4 is held";

    Click("page_chest/btn_chest1");
    // Taken before the opening, since the text is then expected to show one less.
    const int before = chests[1];
    Click("page_chest/btn_OpenChest");
    EXPECT_EQ(LastTip(), 4);
    EXPECT_TRUE(Shown("window_reward"));
    EXPECT_EQ(Read("page_chest/text_chest1C"), engine::FormatInt(before - 1));
}

TEST_F(ChestPageTest, AnOfferShowsTheImageNameAndCurrencyOfItsGoodsClass) {
    // Parallel to the images below: images[i] is the picture an offer of classes[i] must show.
    const GoodsClass classes[] = {GoodsClass::Yuanbao, GoodsClass::Yuque, GoodsClass::Tec, GoodsClass::Hero,
                                  GoodsClass::Ling};
    const char* const images[] = {"img_yuanbao", "img_yuque", "img_tec", "img_hero", "img_ling"};
    std::vector<std::vector<int>> rows;
    // A row is the goods id and the discount in tenths, where 10 is the full price.
    for (GoodsClass c : classes)
        rows.push_back({FirstOf(c).GoodsId, 10});
    // Loaded before the tab is opened, so the offers stand in the order of the classes and offer i
    // belongs to classes[i].
    Game::World().PlayerData().MerchantGoods().SaveLoad(rows);
    Click("ui_bottom/btn_chest");
    Click("page_chest/btn_merchant");
    ASSERT_EQ(Offers(), 5u);
    const IResource& resource = Game::Resource();
    for (int i = 0; i < 5; ++i) {
        const Goods& goods = FirstOf(classes[i]);
        SCOPED_TRACE(goods.Name);
        // Each offer has all five pictures as children, and exactly one may show. For the hero
        // offer, i is 3, so img_hero shows and the other four must be hidden.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(Shown(Item(i, images[k])), k == i) << images[k];
        // Tech and hero offers take their name from the design tables through goods.Id, the id of
        // the card, which is separate from GoodsId. The other classes use the name in the
        // catalogue.
        std::string name = goods.Name;
        if (goods.GoodsClass == GoodsClass::Tec)
            name = Game::ConfigSO().TecDataSO.GetTecData(goods.Id)->Title;
        if (goods.GoodsClass == GoodsClass::Hero)
            name = Game::ConfigSO().HeroDataSO.GetHeroData(goods.Id)->Name;
        EXPECT_EQ(Read(Item(i, "text_name")), name);
        EXPECT_EQ(ui().ReadSprite(Item(i, "img_cost")), resource.GetCurrencyImage(goods.CurrencyType));
        // The picture for this class varies with the group in goods.Id, so its sprite is compared
        // too.
        if (goods.GoodsClass == GoodsClass::Ling) {
            EXPECT_EQ(ui().ReadSprite(Item(i, "img_ling")), resource.GetGroupImage(goods.Id));
        }
    }
}

TEST_F(ChestPageTest, TheDiscountBadgeShowsOnlyBelowTheFullPrice) {
    const Goods& goods = FirstOf(GoodsClass::Yuque);
    // The same goods twice, so the two offers differ in nothing but the discount.
    Game::World().PlayerData().MerchantGoods().SaveLoad({{goods.GoodsId, 10}, {goods.GoodsId, 7}});
    EXPECT_FALSE(Shown(Item(0, "img_discount")));
    // Read before the page is opened, so the rows must follow the load and not the click on the
    // tab.
    EXPECT_EQ(Read(Item(0, "text_cost")), engine::FormatInt(goods.BaseCost()));
    Click("ui_bottom/btn_chest");
    Click("page_chest/btn_merchant");
    EXPECT_TRUE(Shown(Item(1, "img_discount")));
    EXPECT_EQ(Read(Item(1, "img_discount/text_discount")), "7");
    // The expected price comes from Goods::DiscountedCost, so this test does not fix how a
    // fraction is rounded.
    EXPECT_EQ(Read(Item(1, "text_cost")), engine::FormatInt(Goods::DiscountedCost(goods.BaseCost(), 7)));
}

TEST_F(ChestPageTest, BuyingRebuildsTheListWithoutTheOfferAndARefreshBringsTenNew) {
    Click("ui_bottom/btn_chest");
    Click("page_chest/btn_merchant");
    ASSERT_EQ(Offers(), 10u);
    Click(Item(0, "btn_buy"));
    EXPECT_EQ(LastTip(), 6);
    // The list is counted only after pending work has run, here and after the refresh below.
    UntilIdle();
    EXPECT_EQ(Offers(), 9u);
    // The offer must leave the profile as well as the view, or the next rebuild would bring it
    // back.
    EXPECT_EQ(Game::World().PlayerData().MerchantGoods().PlayerGoodsList().size(), 9u);
    // Kept from before the refresh, which must change the price of the next one.
    const std::string price = Read("page_chest/view_merchant/text_resetCost");
    Click("page_chest/view_merchant/btn_reset");
    EXPECT_EQ(LastTip(), 5);
    UntilIdle();
    EXPECT_EQ(Offers(), 10u);
    // Only a change is required, so the cost steps can be retuned without touching this test.
    EXPECT_NE(Read("page_chest/view_merchant/text_resetCost"), price);
    Click("page_chest/view_merchant/btn_close");
    EXPECT_FALSE(Shown("page_chest/view_merchant"));
}

TEST_F(ChestPageTest, TheChatGroupButtonOpensTheConfiguredLinkOnly) {
    Click("ui_bottom/btn_chest");
    Click("page_chest/btn_QQ");
    // The first click comes before the test sets a link and must open nothing. The second finds
    // the new value without the page being reopened, so the link has to be fetched at the click.
    EXPECT_TRUE(engine::App::Of(run.engine).OpenedUrls().empty());
    calls->link = "https://example.org/group";
    Click("page_chest/btn_QQ");
    // Comparing the whole list also shows that the link was opened just once.
    EXPECT_EQ(engine::App::Of(run.engine).OpenedUrls(),
              (std::vector<std::string>{"https://example.org/group"}));
}

} // namespace
