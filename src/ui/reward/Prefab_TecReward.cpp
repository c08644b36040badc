/*
 * Fills one tech-card item: picture and title come from the tech table's row, the number from the
 * caller.
 */
#include "ui/reward/Prefab_TecReward.h"

#include "core/assets/IResource.h"
#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "ui/UiBind.h"
#include "ui/UiLookups.h"

Window_Reward::Prefab_TecReward::Prefab_TecReward(AOT::Views::IView* view)
    : UiBase(view, true, "Prefab_TecReward") {
    _imgImg = UiBind::Control<engine::Image>(*view, "img_img");
    _textName = UiBind::Control<engine::Text>(*view, "text_name");
    _textNumber = UiBind::Control<engine::Text>(*view, "text_number");
}

void Window_Reward::Prefab_TecReward::SetPrefab(int tecId, int tecNum) {
    // Looked up before a control is touched, so a throw for an unknown id leaves the item
    // unchanged.
    const TecData& tec = UiLookups::Tec(tecId);
    // The picture is keyed by the row's ImgId, not by tecId.
    UiBind::SetSprite(_imgImg, Game::Resource().GetTecCardImage(tec.ImgId));
    UiBind::SetText(_textName, tec.Title);
    UiBind::SetText(_textNumber, engine::FormatInt(tecNum));
}
