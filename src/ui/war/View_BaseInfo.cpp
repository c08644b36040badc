/*
 * Copies one hero's state into a card's images and texts. The constructor binds the controls by
 * name, and SetBaseInfo then writes all of them in one pass, taking pictures from the resources
 * and the two upgrade costs from the config tables. The hero is not kept, so the card is a
 * snapshot: after the hero changes, SetBaseInfo has to be called again.
 */
#include "ui/war/View_BaseInfo.h"

#include "core/assets/IResource.h"
#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "run/roster/StageHero.h"
#include "ui/UiBind.h"

View_BaseInfo::View_BaseInfo(AOT::Views::IView* view, bool display) : UiBase(view, display, "View_BaseInfo") {
    img_card = UiBind::Control<engine::Image>(*view, "img_card");
    img_qulity = UiBind::Control<engine::Image>(*view, "img_qulity");
    text_cardName = UiBind::Control<engine::Text>(*view, "text_cardName");
    img_heroClass = UiBind::Control<engine::Image>(*view, "img_heroClass");
    text_star = UiBind::Control<engine::Text>(*view, "text_star");
    text_starLimit = UiBind::Control<engine::Text>(*view, "text_starLimit");
    text_num = UiBind::Control<engine::Text>(*view, "text_num");
    text_numLimit = UiBind::Control<engine::Text>(*view, "text_numLimit");
    text_grade = UiBind::Control<engine::Text>(*view, "text_grade");
    text_exp = UiBind::Control<engine::Text>(*view, "text_exp");
    text_expLimit = UiBind::Control<engine::Text>(*view, "text_expLimit");
}

void View_BaseInfo::SetBaseInfo(const StageHero& hero) {
    const IResource& resource = Game::Resource();
    const ConfigSO& configSO = Game::ConfigSO();
    const HeroBaseInfo& info = hero.HeroBaseInfo;
    UiBind::SetSprite(img_card, resource.GetHeroCardImage(info.CardSpriteId));
    UiBind::SetSprite(img_qulity, resource.GetHeroQualityFrame(info.Quality));
    UiBind::SetText(text_cardName, info.Name);
    UiBind::SetSprite(img_heroClass, resource.GetHeroClassIconImage(info.CombatHeroClass));
    UiBind::SetText(text_star, engine::FormatInt(hero.Star));
    UiBind::SetText(text_starLimit, engine::FormatInt(hero.StarLimit));
    UiBind::SetText(text_num, engine::FormatInt(hero.Num));
    // The cost is looked up by the current star, not the next one: a hero with Star 2 and Num 3
    // shows 3 beside GetCostCardNum(2).
    UiBind::SetText(text_numLimit, engine::FormatInt(configSO.StageUpStarDataSO.GetCostCardNum(hero.Star)));
    UiBind::SetText(text_grade, engine::FormatInt(hero.Grade));
    UiBind::SetText(text_exp, engine::FormatInt(hero.Exp));
    // Keyed by the current grade in the same way, so a hero of grade 4 shows GetExp(4) as the
    // goal.
    UiBind::SetText(text_expLimit, engine::FormatInt(configSO.StageUpGradeDataSO.GetExp(hero.Grade)));
}
