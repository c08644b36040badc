#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"
#include "ui/war/View_Equipments.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

struct Equipment;

// One piece in the hero card window: level frame, picture, name and the mark of a chosen piece.
class View_Equipments::Prefab_Eq final : public AOT::BaseUis::UiBase {
public:
    // display false keeps the object hidden (the list's template, bound once to check it).
    explicit Prefab_Eq(AOT::Views::IView* view, bool display = true);

    void SetPrefab(const Equipment& piece, bool chosen);
    // btn_eq plays the click, then runs the action while `life` lasts.
    void OnClick(engine::Lifetime life, std::function<void()> action);
    engine::Handle<engine::GameObject> ChoiceMark() const { return img_isChoice; }

private:
    engine::Handle<engine::Image> img_eqLevelFrame;
    engine::Handle<engine::Image> img_eq;
    engine::Handle<engine::Text> text_eq;
    engine::Handle<engine::Button> btn_eq;
    engine::Handle<engine::GameObject> img_isChoice;
};
