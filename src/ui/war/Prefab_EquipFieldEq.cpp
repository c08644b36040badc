/*
 * Binds one equipment offer's images, name and select button, fills them from an Equipment and
 * attaches the action for a click. The controls are looked up once, in the constructor; SetPrefab
 * and OnSelect can be called again to reuse the object for another offer.
 */
#include "ui/war/Prefab_EquipFieldEq.h"

#include "core/assets/AudioManager.h"
#include "core/assets/IResource.h"
#include "core/game/Game.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "run/roster/Equipment.h"
#include "ui/UiBind.h"

View_EquipField::Prefab_Eq::Prefab_Eq(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "Prefab_Eq") {
    img_eqLevelFrame = UiBind::Control<engine::Image>(*view, "img_eqLevelFrame");
    img_eq = UiBind::Control<engine::Image>(*view, "img_eq");
    text_eq = UiBind::Control<engine::Text>(*view, "text_eq");
    btn_select = UiBind::Control<engine::Button>(*view, "btn_select");
}

void View_EquipField::Prefab_Eq::SetPrefab(const Equipment& offer) {
    const IResource& resource = Game::Resource();
    UiBind::SetSprite(img_eqLevelFrame, resource.GetEqLevelFrame(offer.Level));
    UiBind::SetSprite(img_eq, resource.GetEqCardImage(offer.ImageId));
    UiBind::SetText(text_eq, offer.Name);
}

void View_EquipField::Prefab_Eq::OnSelect(engine::Lifetime life, std::function<void()> action) {
    engine::Button* button = btn_select.Get();
    if (!button)
        return;
    // Earlier listeners go first: an object reused for a second offer would otherwise run both
    // actions on one click.
    button->RemoveAllListeners();
    button->AddListener(std::move(life), [action = std::move(action)] {
        Game::AudioManager().PlayClick();
        action();
    });
}
