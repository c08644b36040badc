/*
 * Wraps a screen template's view with show and hide hooks and with routines bound to the wrapper's
 * own lifetime. The constructor takes handles to the view, its object and its rect transform; the
 * getters resolve a handle at each call and throw once the target is gone. Routine calls pass
 * through to the view, with the wrapper's life token added at the start.
 */
#include "core/views/UiBase.h"

#include "core/views/View.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/routine/CoroutineScheduler.h"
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

UiBase::~UiBase() {
    // The wrapper's routines go with it, before anything else runs (their frames may touch its members).
    _life.End();
    // No engine may be current at teardown, hence TryCurrent. Prune comes after End, so it finds
    // this wrapper's token already ended.
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        engine->GetRoutines().Prune();
}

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
    return engine::StartRoutine(GetView(), std::move(routine), _life.Token());
}

void UiBase::StopCo(const engine::RoutineHandle& routine) {
    GetView().StopCo(routine);
}

void UiBase::StopAllCo() {
    // The view gets the call with no token, so it is not limited to the routines this wrapper
    // started.
    GetView().StopAllCo();
}

void UiBase::Destroy() {
    // Unlike the getters this does not throw: a template already destroyed is left alone.
    if (engine::GameObject* object = _gameObject.Get())
        object->Destroy();
}

} // namespace AOT::BaseUis
