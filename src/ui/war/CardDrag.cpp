/*
 * Tells a pull on a card from a scroll of the list around it, and relays scroll drags to the
 * scroll view. Classify is stateless, while Forward relies on a flag that its caller owns.
 */
#include "ui/war/CardDrag.h"

#include "core/views/DragableUI.h"
#include "core/views/IView.h"
#include "engine/ui/DragRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <cmath>

namespace CardDrag {

namespace {

constexpr float kThreshold = 50;

} // namespace

Pull Classify(const engine::PointerData& data, Axis axis) {
    const float dx = data.position.x - data.pressPosition.x;
    const float dy = data.position.y - data.pressPosition.y;
    // Only the positive direction counts as Along, and it is tested first. For Axis::Up, dx 80
    // with dy 60 is Along, dy -60 is Other, and dy of exactly 50 is Other because the first test
    // is strict.
    const float along = axis == Axis::Up ? dy : dx;
    if (along > kThreshold)
        return Pull::Along;
    if (std::abs(dx) >= kThreshold || std::abs(dy) >= kThreshold)
        return Pull::Other;
    return Pull::Undecided;
}

void Forward(engine::ScrollView* scroll, const engine::PointerData& data, bool& isBeginDrag) {
    // The first event is sent as the begin only, later ones as drags. The flag is set even without
    // a scroll view, and the caller must clear it before the next drag.
    if (!isBeginDrag) {
        isBeginDrag = true;
        if (scroll)
            scroll->OnBeginDrag(data);
        return;
    }
    if (scroll)
        scroll->OnDrag(data);
}

engine::Handle<DragableUI> RelayOf(AOT::Views::IView& card) {
    DragableUI* relay = card.GetGameObject().GetComponent<DragableUI>();
    // A card without the component throws here, so callers do not receive an empty handle.
    if (!relay)
        throw AOT::Views::ViewLookupError(AOT::Views::IView::ControlMismatchText("DragableUI"));
    return engine::Handle<DragableUI>(relay);
}

} // namespace CardDrag
