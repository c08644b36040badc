/*
 * Draws one hero card from two sources: the card itself gives the star and the number of copies
 * held, and its HeroBaseInfo gives the name, the picture ids and the hero id. The constructor
 * collects the handles and SetCard writes through them. A tap changes nothing here; it only
 * reports the hero id to the callback.
 */
#include "ui/hero/Prefab_HeroCard.h"

#include "core/assets/IResource.h"
#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/cards/HeroCard.h"
#include "ui/UiBind.h"

namespace {

// The mark's fixed bound; the upgrade itself is refused by the configured limit.
constexpr int kUpgradableMaxStar = 4;

} // namespace

Page_Hero::View_CardGroup::Prefab_HeroCard::Prefab_HeroCard(AOT::Views::IView* view)
    : UiBase(view, true, "Prefab_HeroCard") {
    _imgHero = UiBind::Control<engine::Image>(*view, "img_hero");
    _textHeroCardName = UiBind::Control<engine::Text>(*view, "text_heroCardName");
    _imgQuality = UiBind::Control<engine::Image>(*view, "img_quality");
    _imgHeroClass = UiBind::Control<engine::Image>(*view, "img_heroClass");
    _textHeroStar = UiBind::Control<engine::Text>(*view, "text_heroStar");
    _imgLock = UiBind::Object(*view, "img_lock");
    _imgUpgradable = UiBind::Object(*view, "img_upgradable");
    _btnHeroCard = UiBind::Control<engine::Button>(*view, "btn_heroCard");
}

void Page_Hero::View_CardGroup::Prefab_HeroCard::SetCard(const HeroCard& card, const CardClick& onCardClick) {
    const IResource& resource = Game::Resource();
    const HeroBaseInfo& info = card.HeroBaseInfo;
    const int star = card.HeroCardStar();
    UiBind::SetSprite(_imgHero, resource.GetHeroCardImage(info.CardSpriteId));
    UiBind::SetText(_textHeroCardName, info.Name);
    UiBind::SetSprite(_imgQuality, resource.GetHeroQualityFrame(info.Quality));
    UiBind::SetSprite(_imgHeroClass, resource.GetHeroClassIconImage(info.CombatHeroClass));
    UiBind::SetText(_textHeroStar, engine::FormatInt(star));
    // The lock and the mark are decided separately, so a card at star 0 with enough copies shows
    // both.
    UiBind::SetActive(_imgLock, star == 0);
    // Needs a star of at most 4 and enough copies for the cost listed at the current star. If star
    // 2 costs 10, then 10 copies show the mark and 9 do not. At star 5 the first test fails and
    // the cost table is not asked.
    UiBind::SetActive(_imgUpgradable,
                      star <= kUpgradableMaxStar &&
                          card.HeroCardCount() >= Game::ConfigSO().HeroCardUpStarDataSO.GetCostCardNum(star));
    // The listener holds copies of the callback and the hero id, so it does not rely on the card
    // reference after SetCard returns.
    if (engine::Button* button = _btnHeroCard.Get())
        UiBind::OnClick(*button, [onCardClick, heroId = info.HeroId] { onCardClick(heroId); });
}
