/*
 * Displays one hero offer and reports its purchase. The constructor binds the controls, and
 * SetCardPrefab fills them and wires the buy button; the offer itself lives on just in the
 * button's listener. Price and coins are not compared here, so that is left to the callback.
 */
#include "ui/war/View_CardField_PubCardPrefab.h"

#include "core/assets/AudioManager.h"
#include "core/assets/IResource.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "run/shops/PubCard.h"
#include "ui/UiBind.h"

View_CardField::PubCardPrefab::PubCardPrefab(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "PubCardPrefab") {
    img_card = UiBind::Control<engine::Image>(*view, "img_card");
    img_qulity = UiBind::Control<engine::Image>(*view, "img_qulity");
    text_cardName = UiBind::Control<engine::Text>(*view, "text_cardName");
    img_heroClass = UiBind::Control<engine::Image>(*view, "img_heroClass");
    btn_buy = UiBind::Control<engine::Button>(*view, "btn_buy");
    text_price = UiBind::Control<engine::Text>(*view, "text_price");
}

void View_CardField::PubCardPrefab::SetCardPrefab(const PubCard& offer,
                                                  std::function<void(const PubCard&)> buyCard) {
    const IResource& resource = Game::Resource();
    const HeroBaseInfo& info = offer.HeroBaseInfo;
    UiBind::SetSprite(img_card, resource.GetHeroCardImage(info.CardSpriteId));
    UiBind::SetSprite(img_qulity, resource.GetHeroQualityFrame(info.Quality));
    UiBind::SetText(text_cardName, info.Name);
    UiBind::SetSprite(img_heroClass, resource.GetHeroClassIconImage(info.CombatHeroClass));
    UiBind::SetText(text_price, engine::FormatInt(info.Price));
    // If the button is gone, the pictures and texts are still filled but nothing can be bought.
    if (engine::Button* button = btn_buy.Get()) {
        // The item may be filled more than once. Without the removal, a second fill would leave
        // two listeners, and one click would buy both the old offer and the new one.
        button->RemoveAllListeners();
        // A copy of the offer and the callback: the purchase rebuilds the list, this item included.
        button->AddListener([buyCard = std::move(buyCard), card = offer] {
            Game::AudioManager().PlayClick();
            // An empty callback leaves the click sound alone.
            if (buyCard)
                buyCard(card);
        });
    }
}
