#pragma once

#include "engine/base/Event.h"
#include "engine/base/Vec.h"
#include "engine/ui/Widget.h"

namespace engine {

// What a drag event carries, in logical screen units. A handler may forward it to another handler (a card's
// relay hands sideways drags to its list's scroll view).
struct PointerData {
    Vec2 position{};      // now
    Vec2 pressPosition{}; // where the press began
    Vec2 delta{};         // since the previous drag event of this gesture (0 for EndDrag without movement)
    int pointerId = -1;
};

// Receives the drag gesture of a press on itself or a descendant (the nearest ancestor with a handler wins).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerData& data) = 0;
    virtual void OnDrag(const PointerData& data) = 0;
    virtual void OnEndDrag(const PointerData& data) = 0;
};

// A drag target that raises its three events; game code subscribes or derives from it. Copies start with no
// subscribers. Does not block the pointer by itself (the picture under it does).
class DragRelay : public Widget, public IDragHandler {
public:
    DragRelay() : Widget(false) {}
    DragRelay(const DragRelay& other) : Widget(other) {}

    Event<const PointerData&> onBeginDrag;
    Event<const PointerData&> onDrag;
    Event<const PointerData&> onEndDrag;

    void OnBeginDrag(const PointerData& data) override { onBeginDrag.Raise(data); }
    void OnDrag(const PointerData& data) override { onDrag.Raise(data); }
    void OnEndDrag(const PointerData& data) override { onEndDrag.Raise(data); }

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

} // namespace engine
