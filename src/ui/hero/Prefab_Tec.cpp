/*
 * Shows one tech card as a cell of the tech grid. The constructor looks the controls up by name in
 * the cell's view, and SetCard then writes a card's data through the kept handles. A click sends
 * out just the tech id, leaving the reaction to the callback's owner.
 */
#include "ui/hero/Prefab_Tec.h"

#include "core/assets/IResource.h"
#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/cards/TecCard.h"
#include "ui/UiBind.h"

namespace {

// The mark's fixed bound; the upgrade itself is refused by the configured limit.
constexpr int kUpgradableMaxLevel = 10;

} // namespace

Page_Hero::View_Tec::Prefab_Tec::Prefab_Tec(AOT::Views::IView* view) : UiBase(view, true, "Prefab_Tec") {
    _imgImg = UiBind::Control<engine::Image>(*view, "img_img");
    _textTitle = UiBind::Control<engine::Text>(*view, "text_title");
    _textLevel = UiBind::Control<engine::Text>(*view, "text_level");
    _imgLock = UiBind::Object(*view, "img_lock");
    _imgUpgradable = UiBind::Object(*view, "img_upgradable");
    _btnTecCard = UiBind::Control<engine::Button>(*view, "btn_tecCard");
}

void Page_Hero::View_Tec::Prefab_Tec::SetCard(const TecCard& card, const CardClick& onCardClick) {
    const TecBaseInfo& info = card.TecBaseInfo;
    const int level = card.TecCardLevel();
    UiBind::SetSprite(_imgImg, Game::Resource().GetTecCardImage(info.ImgId));
    UiBind::SetText(_textTitle, info.Title);
    UiBind::SetText(_textLevel, engine::FormatInt(level));
    UiBind::SetActive(_imgLock, level == 0);
    // The bound is tested first, so the cost is read for levels up to 10 alone. At level 3 the
    // mark needs a count of at least GetCostCardNum(3); at level 11 it stays off.
    UiBind::SetActive(_imgUpgradable,
                      level <= kUpgradableMaxLevel &&
                          card.TecCardCount() >= Game::ConfigSO().TecCardUpStarDataSO.GetCostCardNum(level));
    // The lambda copies callback and id, because the references passed in may be gone when the
    // click comes.
    if (engine::Button* button = _btnTecCard.Get())
        UiBind::OnClick(*button, [onCardClick, tecId = info.TecId] { onCardClick(tecId); });
}
