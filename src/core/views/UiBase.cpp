#include "core/views/UiBase.h"

#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace AOT::BaseUis {

UiBase::UiBase(Views::IView* v, bool display, std::string_view className) {
    if (!v)
        throw std::invalid_argument(std::string(className) + ": view = null!");
    Views::View& view = v->GetView();
    _v = &view;
    _gameObject = &view.Owner();
    _rectTransform = view.GetRectTransform();
    view.Owner().SetActive(display);
}

UiBase::~UiBase() = default;

Views::View& UiBase::GetView() const {
    Views::View* view = _v.Get();
    if (!view)
        throw std::logic_error("UiBase: the view's template was destroyed");
    return *view;
}

engine::GameObject& UiBase::GetGameObject() const {
    engine::GameObject* object = _gameObject.Get();
    if (!object)
        throw std::logic_error("UiBase: the view's template was destroyed");
    return *object;
}

engine::Transform& UiBase::GetTransform() const {
    return GetGameObject().GetTransform();
}

void UiBase::Show() {
    GetGameObject().SetActive(true);
    OnUiShow();
}

void UiBase::Hide() {
    OnUiHide();
    GetGameObject().SetActive(false);
}

void UiBase::Display(bool display) {
    if (display)
        Show();
    else
        Hide();
}

engine::RoutineHandle UiBase::StartCo(engine::Routine routine) {
    return GetView().StartCo(std::move(routine));
}

void UiBase::StopCo(const engine::RoutineHandle& routine) {
    GetView().StopCo(routine);
}

void UiBase::StopAllCo() {
    GetView().StopAllCo();
}

void UiBase::Destroy() {
    if (engine::GameObject* object = _gameObject.Get())
        object->Destroy();
}

} // namespace AOT::BaseUis
