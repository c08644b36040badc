/*
 * Writes one tech card's picture, texts, held count and upgrade costs into the tech window. The
 * constructor binds the controls by name; Fill reads the card and the tech cost table afresh at
 * each call and keeps neither.
 */
#include "ui/hero/View_TecBaseInfo.h"

#include "core/assets/IResource.h"
#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/cards/TecCard.h"
#include "ui/UiBind.h"

Page_Hero::View_TecCardInfoWin::View_BaseInfo::View_BaseInfo(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_BaseInfo") {
    _imgImg = UiBind::Control<engine::Image>(*view, "img_img");
    _textTitle = UiBind::Control<engine::Text>(*view, "text_title");
    _textEffect = UiBind::Control<engine::Text>(*view, "text_effect");
    _textLevel = UiBind::Control<engine::Text>(*view, "text_level");
    _textNumC = UiBind::Control<engine::Text>(*view, "text_numC");
    _textNumUpC = UiBind::Control<engine::Text>(*view, "text_numUpC");
    _textNumUpY = UiBind::Control<engine::Text>(*view, "text_numUpY");
}

void Page_Hero::View_TecCardInfoWin::View_BaseInfo::Fill(const TecCard& card) {
    const TecBaseInfo& info = card.TecBaseInfo;
    const int level = card.TecCardLevel();
    // This is the tech cards' own cost table, separate from the one for hero cards.
    const UpStarDataSO& costs = Game::ConfigSO().TecCardUpStarDataSO;
    UiBind::SetSprite(_imgImg, Game::Resource().GetTecCardImage(info.ImgId));
    UiBind::SetText(_textTitle, info.Title);
    UiBind::SetText(_textEffect, info.Info);
    UiBind::SetText(_textLevel, engine::FormatInt(level));
    UiBind::SetText(_textNumC, engine::FormatInt(card.TecCardCount()));
    // Both costs are looked up by the present level: a level 4 card shows the entries for 4, which
    // pay for the step to 5.
    UiBind::SetText(_textNumUpC, engine::FormatInt(costs.GetCostCardNum(level)));
    UiBind::SetText(_textNumUpY, engine::FormatInt(costs.GetCostYuanBao(level)));
}
