/*
 * Fills one hero-card item of the reward window from a hero id and a count. The constructor binds
 * the controls; SetPrefab then reads the hero's table row and asks the resource service for the
 * pictures that row names.
 */
#include "ui/reward/Prefab_HeroReward.h"

#include "core/assets/IResource.h"
#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "ui/UiBind.h"
#include "ui/UiLookups.h"

Window_Reward::Prefab_HeroReward::Prefab_HeroReward(AOT::Views::IView* view)
    : UiBase(view, true, "Prefab_HeroReward") {
    _imgHero = UiBind::Control<engine::Image>(*view, "img_hero");
    _textHeroName = UiBind::Control<engine::Text>(*view, "text_heroName");
    _imgQuality = UiBind::Control<engine::Image>(*view, "img_quality");
    _imgHeroClass = UiBind::Control<engine::Image>(*view, "img_heroClass");
    _textHeroCount = UiBind::Control<engine::Text>(*view, "text_heroCount");
}

void Window_Reward::Prefab_HeroReward::SetPrefab(int heroId, int heroCount) {
    // The lookup comes before the first write, so an id that throws leaves the item's controls as
    // they were.
    const HeroData& hero = UiLookups::Hero(heroId);
    const IResource& resource = Game::Resource();
    // The three pictures use three separate keys of the row: card sprite, quality and class. Two
    // heroes of one quality therefore ask for the same frame.
    UiBind::SetSprite(_imgHero, resource.GetHeroCardImage(hero.CardSpriteId));
    UiBind::SetText(_textHeroName, hero.Name);
    UiBind::SetSprite(_imgQuality, resource.GetHeroQualityFrame(hero.Quality));
    UiBind::SetSprite(_imgHeroClass, resource.GetHeroClassIconImage(hero.CombatHeroClass));
    UiBind::SetText(_textHeroCount, engine::FormatInt(heroCount));
}
