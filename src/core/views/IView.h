#pragma once

#include "core/container/ControllerServiceContainer.h"
#include "engine/base/Event.h"
#include "engine/base/GameObject.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
}

namespace AOT::Views {

class View;

// A template's named child is missing, or lacks the control asked for.
class ViewLookupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A screen template's root: its named children, found by exact (case-sensitive) name, first match in list
// order. A missing child fails with "View." + view name + " 找不到物件名：" + name; a child without the
// control with "物件与" + control class + "不匹配, 请确保控件存在.".
class IView {
public:
    virtual ~IView() = default;

    // Child name to child; a duplicate name fails.
    virtual std::map<std::string, engine::GameObject*> GetMap() = 0;
    // The template's layout rectangle (looked up once); null when the root has none.
    virtual engine::RectTransform* GetRectTransform() = 0;
    virtual engine::GameObject& GetGameObject() const = 0;
    // A copy of the child list.
    virtual std::vector<engine::GameObject*> GetObjects() = 0;
    virtual engine::GameObject& GetObject(std::string_view name) = 0;
    // The child at a position of the list; std::out_of_range outside it.
    virtual engine::GameObject& GetObjectAt(int index) = 0;

    template <class T> T& GetObject(std::string_view name) { return Control<T>(GetObject(name)); }
    template <class T> T& GetObject(int index) { return Control<T>(GetObjectAt(index)); }
    template <class T> T& Get(std::string_view name) { return GetObject<T>(name); }
    template <class T> T& Get(int index) { return GetObject<T>(index); }

    virtual engine::RoutineHandle StartCo(engine::Routine routine) = 0;
    virtual void StopCo(const engine::RoutineHandle& routine) = 0;
    virtual void StopAllCo() = 0;

    virtual engine::Subscription AddDisableListener(std::function<void()> onDisable) = 0;
    virtual engine::Subscription AddEnableListener(std::function<void()> onEnable) = 0;

    // The template object's name.
    virtual const std::string& name() const = 0;
    virtual View& GetView() = 0;

    // "物件与" + kind + "不匹配, 请确保控件存在."
    static std::string ControlMismatchText(std::string_view kind);

private:
    template <class T> static T& Control(engine::GameObject& child) {
        if (T* control = child.GetComponent<T>())
            return *control;
        throw ViewLookupError(ControlMismatchText(AOT::Core::ControllerServiceContainer::ClassName<T>()));
    }
};

// A page's template; adds nothing.
class IPage : public IView {};

} // namespace AOT::Views
