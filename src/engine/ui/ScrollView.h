#pragma once

#include "engine/base/Handle.h"
#include "engine/ui/DragRelay.h"
#include "engine/ui/Widget.h"

namespace engine {

class RectTransform;

// A list window: drags move its content (the items' parent) along the enabled axes, clamped so that the
// content never leaves a gap at its start or end; content smaller than the view stays at the top (vertical)
// or the left (horizontal). No inertia. Accepts drags forwarded from other handlers, also a Drag or EndDrag
// without a BeginDrag. Its rectangle clips what the pointer can reach of the content.
class ScrollView : public Widget, public IDragHandler {
public:
    ScrollView() : Widget(true) {}

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetHorizontal(bool on);
    void SetVertical(bool on);

    // Moves the content by a screen-space delta (scaled into the view's space), then clamps.
    void ScrollBy(Vec2 delta);
    // Puts the content back inside its limits.
    void Clamp();
    bool Dragging() const { return _dragging; }

    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;

    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<RectTransform> _content;
    bool _horizontal = false;
    bool _vertical = true;
    bool _dragging = false;
};

} // namespace engine
