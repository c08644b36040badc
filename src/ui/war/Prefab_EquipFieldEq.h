#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"
#include "ui/war/View_EquipField.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// One offer of the pick window: level frame, picture, name and the button that takes it.
class View_EquipField::Prefab_Eq final : public AOT::BaseUis::UiBase {
public:
    // display false keeps the object hidden (the list's template, bound once to check it).
    explicit Prefab_Eq(AOT::Views::IView* view, bool display = true);

    void SetPrefab(const Equipment& offer);
    // btn_select's listeners replaced by one that plays the click, then runs the action while `life` lasts.
    void OnSelect(engine::Lifetime life, std::function<void()> action);

private:
    engine::Handle<engine::Image> img_eqLevelFrame;
    engine::Handle<engine::Image> img_eq;
    engine::Handle<engine::Text> text_eq;
    engine::Handle<engine::Button> btn_select;
};
