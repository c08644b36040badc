/*
 * Shows one equipment piece with its frame, picture, name and chosen mark, and runs an action when
 * it is clicked. The constructor binds the controls, SetPrefab fills them and OnClick adds the
 * listener.
 */
#include "ui/war/Prefab_EquipmentsEq.h"

#include "core/assets/AudioManager.h"
#include "core/assets/IResource.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "run/roster/Equipment.h"
#include "ui/UiBind.h"

View_Equipments::Prefab_Eq::Prefab_Eq(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "Prefab_Eq") {
    img_eqLevelFrame = UiBind::Control<engine::Image>(*view, "img_eqLevelFrame");
    img_eq = UiBind::Control<engine::Image>(*view, "img_eq");
    text_eq = UiBind::Control<engine::Text>(*view, "text_eq");
    btn_eq = UiBind::Control<engine::Button>(*view, "btn_eq");
    img_isChoice = UiBind::Object(*view, "img_isChoice");
}

void View_Equipments::Prefab_Eq::SetPrefab(const Equipment& piece, bool chosen) {
    const IResource& resource = Game::Resource();
    UiBind::SetSprite(img_eqLevelFrame, resource.GetEqLevelFrame(piece.Level));
    UiBind::SetSprite(img_eq, resource.GetEqCardImage(piece.ImageId));
    UiBind::SetText(text_eq, piece.Name);
    // Only switches the mark on: false leaves it as it was. Turning it off is up to the holder of
    // ChoiceMark.
    if (chosen)
        UiBind::SetActive(img_isChoice, true);
}

void View_Equipments::Prefab_Eq::OnClick(engine::Lifetime life, std::function<void()> action) {
    // Adds to the listeners already there, so each further call adds another action to the same
    // click.
    if (engine::Button* button = btn_eq.Get())
        button->AddListener(std::move(life), [action = std::move(action)] {
            Game::AudioManager().PlayClick();
            action();
        });
}
