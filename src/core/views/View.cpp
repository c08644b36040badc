/*
 * Gives screen code access to a template's descendants by name, by index or as a whole, and passes
 * routine and enable or disable notifications on to the engine. The lookups go through Components,
 * which collects the descendants once and afterwards only removes destroyed ones. Objects added to
 * the template after the first lookup are therefore not found.
 */
#include "core/views/View.h"

#include "core/views/DragableUI.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateParams.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/NumberText.h"

namespace AOT::Views {

std::string IView::ControlMismatchText(std::string_view kind) {
    return "物件与" + std::string(kind) + "不匹配, 请确保控件存在.";
}

// A copy takes its own children at its first lookup; only the settings are copied.
View::View(const View& other) : engine::Component(other) {}

const std::vector<engine::Handle<engine::GameObject>>& View::Components() {
    // A destroyed child drops out of the list (a list item of a nested view, for instance).
    std::erase_if(_components, [](const auto& child) { return !child.Alive(); });
    // A flag rather than an empty-list test: a view without children, or one whose children were
    // all destroyed, is not walked again.
    if (!_collected) {
        _collected = true;
        Collect(Owner());
    }
    return _components;
}

void View::Collect(engine::GameObject& parent) {
    for (engine::GameObject* child : parent.Children()) {
        _components.emplace_back(child);
        // The child itself is already listed above; only the descent stops at a nested view, whose
        // own lookups cover what lies below it.
        if (!child->GetComponent<View>())
            Collect(*child);
    }
}

std::map<std::string, engine::GameObject*> View::GetMap() {
    std::map<std::string, engine::GameObject*> map;
    for (const auto& child : Components()) {
        // Names must be unique for a map, so a duplicate throws here, whereas GetObject quietly
        // returns the first match in depth-first order.
        if (!map.emplace(child->Name(), child.Get()).second)
            throw ViewLookupError(
                "View." + name() +
                ": An item with the same key has already been added. Key: " + child->Name());
    }
    return map;
}

engine::RectTransform* View::GetRectTransform() {
    // The flag also remembers a failed lookup, so an object without a rect transform is asked only
    // once.
    if (!_rectLooked) {
        _rectLooked = true;
        _rectTransform = Owner().GetComponent<engine::RectTransform>();
    }
    return _rectTransform.Get();
}

std::vector<engine::GameObject*> View::GetObjects() {
    std::vector<engine::GameObject*> objects;
    for (const auto& child : Components())
        objects.push_back(child.Get());
    return objects;
}

engine::GameObject& View::GetObject(std::string_view childName) {
    for (const auto& child : Components())
        if (child->Name() == childName)
            return *child.Get();
    throw ViewLookupError("View." + name() + " 找不到物件名：" + std::string(childName));
}

engine::GameObject& View::GetObjectAt(int index) {
    const auto& children = Components();
    // The sign is tested before the cast, which would turn -1 into a huge index. Indexes shift
    // when a child is destroyed: of A, B, C with B gone, index 1 is C.
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        throw std::out_of_range("View." + name() + " has no child at index " + engine::FormatInt(index));
    return *children[static_cast<std::size_t>(index)].Get();
}

engine::RoutineHandle View::StartCo(engine::Routine routine) {
    return engine::StartRoutine(*this, std::move(routine));
}

void View::StopCo(const engine::RoutineHandle& routine) {
    engine::StopRoutine(routine);
}

void View::StopAllCo() {
    engine::StopAllRoutines(*this);
}

engine::Subscription View::AddDisableListener(std::function<void()> onDisable) {
    return OnDisableEvent.Subscribe(std::move(onDisable));
}

engine::Subscription View::AddEnableListener(std::function<void()> onEnable) {
    return OnEnableEvent.Subscribe(std::move(onEnable));
}

void View::OnEnable() {
    // Subscribers added through AddEnableListener are called from here, each time the engine
    // enables the component.
    OnEnableEvent.Raise();
}

void View::OnDisable() {
    OnDisableEvent.Raise();
}

void RegisterViewComponents(engine::ComponentRegistry& registry) {
    registry.Register("View", [](engine::TemplateParams&) { return std::make_unique<View>(); });
    registry.Register("DragableUI", [](engine::TemplateParams&) { return std::make_unique<::DragableUI>(); });
}

} // namespace AOT::Views
