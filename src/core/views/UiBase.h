#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"
#include "engine/routine/Routine.h"

#include <string_view>

namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace AOT::Views {
class IView;
class View;
} // namespace AOT::Views

namespace AOT::BaseUis {

class IUiBase {
public:
    virtual ~IUiBase() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void ResetUi() = 0;
};

// A plain class over a screen template's view: derived constructors look up their children by name and wire
// their handlers. Keeps handles only; a call after the template was destroyed throws std::logic_error.
class UiBase : public IUiBase {
public:
    // A null view throws std::invalid_argument(className + ": view = null!"). The object is active exactly
    // when display is true (neither OnUiShow nor OnUiHide runs).
    UiBase(Views::IView* v, bool display, std::string_view className = "UiBase");
    ~UiBase() override;
    UiBase(const UiBase&) = delete;
    UiBase& operator=(const UiBase&) = delete;

    // Activates the object, then OnUiShow.
    void Show() override;
    // OnUiHide, then deactivates the object.
    void Hide() override;
    void Display(bool display);
    void ResetUi() override {}

    // Runs on the view, and ends with the view or with this wrapper, whichever goes first (a list item's
    // wrapper is deleted while its view may stay).
    engine::RoutineHandle StartCo(engine::Routine routine);
    // Ends when this wrapper is deleted: bind what captures the wrapper to it (Button::AddListener(Life(),
    // fn)).
    engine::Lifetime Life() const { return _life.Token(); }
    void StopCo(const engine::RoutineHandle& routine);
    void StopAllCo();
    // Destroys the template object (list items).
    void Destroy();

    engine::GameObject& GetGameObject() const;
    engine::Transform& GetTransform() const;
    engine::RectTransform* GetRectTransform() const { return _rectTransform.Get(); }
    Views::View& GetView() const;

protected:
    virtual void OnUiShow() {}
    virtual void OnUiHide() {}

private:
    engine::Handle<engine::GameObject> _gameObject;
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Handle<Views::View> _v;
    engine::LifetimeSource _life; // this wrapper's: its routines end with it
};

} // namespace AOT::BaseUis
