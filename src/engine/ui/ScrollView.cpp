/*
 * Moves a content rectangle under pointer drags and keeps it within the limits of its view. OnDrag
 * hands the pointer delta to ScrollBy, which converts it to local units, shifts the content's
 * anchored position and lets Clamp undo any overshoot. UiSystem also calls Clamp after layout,
 * since a size change can break the limits without a drag.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void ScrollView::SetContent(RectTransform* content) {
    _content = content;
    RectTransform::MarkLayoutOf(*this);
}

void ScrollView::SetHorizontal(bool on) {
    _horizontal = on;
    RectTransform::MarkLayoutOf(*this);
}

void ScrollView::SetVertical(bool on) {
    _vertical = on;
    RectTransform::MarkLayoutOf(*this);
}

void ScrollView::OnEnable() {
    RectTransform::MarkArrangerToggled(*this);
}

void ScrollView::OnDisable() {
    RectTransform::MarkArrangerToggled(*this);
}

void ScrollView::ScrollBy(Vec2 delta) {
    RectTransform* content = _content.Get();
    if (!content || IsDestroyed())
        return;
    Vec3 scale = Owner().GetTransform().LossyScale();
    // A zero scale gives no movement on that axis instead of an infinity. At a scale of 2, a 10
    // pixel drag moves the content 5 units.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    Vec2 local{_horizontal ? div(delta.x, scale.x) : 0.0f, _vertical ? div(delta.y, scale.y) : 0.0f};
    Vec2 at = content->AnchoredPosition();
    content->SetAnchoredPosition({at.x + local.x, at.y + local.y});
    Clamp();
}

void ScrollView::Clamp() {
    RectTransform* content = _content.Get();
    RectTransform* view = GetRectTransform();
    if (!content || !view)
        return;
    // The content's rectangle in the view's space (the content is a direct child or sits at the view's
    // origin through an unrotated viewport, the usual arrangement).
    engine::Rect cr = content->LocalRect();
    Vec3 world = content->Owner().GetTransform().TransformPoint({cr.x, cr.y, 0});
    Vec3 low = view->Owner().GetTransform().InverseTransformPoint(world);
    engine::Rect vr = view->LocalRect();
    Vec2 shift{};
    if (_horizontal) {
        float left = low.x;
        // With a view 100 wide at x 0 and content 300 wide, the left edge may lie between -200 and
        // 0. Narrower content makes both limits equal, which pins it left and keeps the clamp's
        // bounds in order.
        float minLeft = cr.width > vr.width ? vr.x - (cr.width - vr.width) : vr.x;
        float target = std::clamp(left, minLeft, vr.x);
        shift.x = target - left;
    }
    if (_vertical) {
        float top = low.y + cr.height;
        // Vertical limits apply to the top edge and extend upward: a view top of 50 and 150 units
        // of excess height allow 50 to 200.
        float maxTop = cr.height > vr.height ? vr.YMax() + (cr.height - vr.height) : vr.YMax();
        float target = std::clamp(top, vr.YMax(), maxTop);
        shift.y = target - top;
    }
    if (shift.x != 0 || shift.y != 0) {
        Vec2 at = content->AnchoredPosition();
        content->SetAnchoredPosition({at.x + shift.x, at.y + shift.y});
    }
}

void ScrollView::OnBeginDrag(const PointerData& data) {
    (void)data;
    _dragging = true;
}

void ScrollView::OnDrag(const PointerData& data) {
    ScrollBy(data.delta);
}

void ScrollView::OnEndDrag(const PointerData& data) {
    (void)data;
    _dragging = false;
}

std::unique_ptr<Component> ScrollView::Clone() const {
    auto copy = std::make_unique<ScrollView>(*this);
    // The copy must not inherit a drag that belongs to the original.
    copy->_dragging = false;
    return copy;
}

void ScrollView::RemapReferences(const ReferenceMap& map) {
    _content = map.Remap(_content);
}

} // namespace engine
