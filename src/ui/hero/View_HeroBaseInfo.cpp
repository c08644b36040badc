/*
 * Writes one hero card's identity, holdings and upgrade price into the hero window. The
 * constructor binds the controls by name, and Fill combines three sources: the card, the resource
 * service for sprites and the star cost table. Nothing of the card is kept, so a changed card
 * shows after the next Fill.
 */
#include "ui/hero/View_HeroBaseInfo.h"

#include "core/assets/IResource.h"
#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/cards/HeroCard.h"
#include "ui/UiBind.h"

Page_Hero::View_HeroCardInfoWin::View_BaseInfo::View_BaseInfo(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_BaseInfo") {
    // The strings are lookup keys and have to match the object names in the view.
    _imgHeroCard = UiBind::Control<engine::Image>(*view, "img_heroCard");
    _textHeroCardName = UiBind::Control<engine::Text>(*view, "text_heroCardName");
    _imgHeroClass = UiBind::Control<engine::Image>(*view, "img_heroClass");
    _imgQuality = UiBind::Control<engine::Image>(*view, "img_quality");
    _textStar = UiBind::Control<engine::Text>(*view, "text_star");
    _textNumC = UiBind::Control<engine::Text>(*view, "text_numC");
    _textNumUpC = UiBind::Control<engine::Text>(*view, "text_numUpC");
    _textNumUpY = UiBind::Control<engine::Text>(*view, "text_numUpY");
}

void Page_Hero::View_HeroCardInfoWin::View_BaseInfo::Fill(const HeroCard& card) {
    const IResource& resource = Game::Resource();
    const HeroBaseInfo& info = card.HeroBaseInfo;
    const int star = card.HeroCardStar();
    // The cost table is indexed by the current star, not the target one: a star 2 card shows the
    // costs stored under 2, the price of going to 3.
    const UpStarDataSO& costs = Game::ConfigSO().HeroCardUpStarDataSO;
    UiBind::SetSprite(_imgHeroCard, resource.GetHeroCardImage(info.CardSpriteId));
    UiBind::SetText(_textHeroCardName, info.Name);
    UiBind::SetSprite(_imgHeroClass, resource.GetHeroClassIconImage(info.CombatHeroClass));
    UiBind::SetSprite(_imgQuality, resource.GetHeroQualityFrame(info.Quality));
    UiBind::SetText(_textStar, engine::FormatInt(star));
    // The number held, to be compared with the number needed in the next line.
    UiBind::SetText(_textNumC, engine::FormatInt(card.HeroCardCount()));
    UiBind::SetText(_textNumUpC, engine::FormatInt(costs.GetCostCardNum(star)));
    UiBind::SetText(_textNumUpY, engine::FormatInt(costs.GetCostYuanBao(star)));
}
