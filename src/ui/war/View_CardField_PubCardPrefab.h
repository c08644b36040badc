#pragma once

#include "engine/base/Handle.h"
#include "ui/war/View_CardField.h"

#include <functional>

struct PubCard;
namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// One hero offer of the shop: picture, quality, name, class, price and the buy button.
class View_CardField::PubCardPrefab final : public AOT::BaseUis::UiBase {
public:
    // display false binds without showing (the template's own check).
    PubCardPrefab(AOT::Views::IView* view, bool display);

    // Fills the item; btn_buy's listeners are replaced by one: the click, then buyCard with a copy of the
    // offer.
    void SetCardPrefab(const PubCard& offer, std::function<void(const PubCard&)> buyCard);

private:
    engine::Handle<engine::Image> img_card;
    engine::Handle<engine::Image> img_qulity;
    engine::Handle<engine::Text> text_cardName;
    engine::Handle<engine::Image> img_heroClass;
    engine::Handle<engine::Button> btn_buy;
    engine::Handle<engine::Text> text_price;
};
