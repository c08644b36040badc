#pragma once

#include "core/views/IView.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

namespace engine {
class ComponentRegistry;
}

namespace AOT::Views {

// The component on the root of every screen template. Its child list is the template's descendants in
// depth-first order, not entering nested views (a nested view's root is listed, its children are not);
// it is taken at the first lookup, so a copy lists its own children.
class View : public engine::Component, public IView {
public:
    View() = default;
    View(const View& other);

    std::map<std::string, engine::GameObject*> GetMap() override;
    engine::RectTransform* GetRectTransform() override;
    engine::GameObject& GetGameObject() const override { return Owner(); }
    std::vector<engine::GameObject*> GetObjects() override;
    engine::GameObject& GetObject(std::string_view name) override;
    engine::GameObject& GetObjectAt(int index) override;
    using IView::GetObject;

    engine::RoutineHandle StartCo(engine::Routine routine) override;
    void StopCo(const engine::RoutineHandle& routine) override;
    void StopAllCo() override;

    engine::Subscription AddDisableListener(std::function<void()> onDisable) override;
    engine::Subscription AddEnableListener(std::function<void()> onEnable) override;

    const std::string& name() const override { return Owner().Name(); }
    View& GetView() override { return *this; }

    engine::Event<> OnDisableEvent;
    engine::Event<> OnEnableEvent;

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "View"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const std::vector<engine::Handle<engine::GameObject>>& Components();
    void Collect(engine::GameObject& parent);

    std::vector<engine::Handle<engine::GameObject>> _components;
    bool _collected = false;
    engine::Handle<engine::RectTransform> _rectTransform;
    bool _rectLooked = false;
};

// Adds the template kinds "View" (no params) and "DragableUI" (no params).
void RegisterViewComponents(engine::ComponentRegistry& registry);

} // namespace AOT::Views
