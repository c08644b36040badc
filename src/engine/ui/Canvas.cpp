/*
 * Changes to a canvas's settings and its enable and disable hooks are passed to the current UI
 * system, when there is one, and those that affect rectangles also mark the object's layout. A new
 * sort order moves no rectangle, so it marks none.
 */
#include "engine/ui/Canvas.h"

#include "engine/base/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::SetMode(CanvasMode mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    // A screen canvas's rectangle is the screen: the sizes below it change.
    RectTransform::MarkLayoutOf(*this);
    if (UiSystem* ui = UiSystem::Current())
        ui->CanvasOrderChanged();
}

void Canvas::SetSortOrder(int order) {
    if (order == _sortOrder)
        return;
    _sortOrder = order;
    if (UiSystem* ui = UiSystem::Current())
        ui->CanvasOrderChanged();
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Current())
        ui->AddCanvas(*this);
    RectTransform::MarkLayoutOf(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current())
        ui->RemoveCanvas(*this);
    RectTransform::MarkLayoutOf(*this);
}

void Canvas::FitToScreen() {
    if (_mode != CanvasMode::ScreenSpace || IsDestroyed())
        return;
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (!rect)
        return;
    // Each setter marks the layout even for an equal value, so comparing first keeps a canvas that
    // already fits from being laid out again every frame.
    if (rect->AnchorMin() != Vec2{} || rect->AnchorMax() != Vec2{})
        rect->SetAnchors({}, {});
    if (rect->Pivot() != Vec2{})
        rect->SetPivot({});
    if (rect->SizeDelta() != Vec2{kScreenWidth, kScreenHeight})
        rect->SetSizeDelta({kScreenWidth, kScreenHeight});
    // AnchoredPosition also shows a move that other code made to the Transform, so a shifted
    // canvas is noticed and put back.
    if (rect->AnchoredPosition() != Vec2{})
        rect->SetAnchoredPosition({});
}

} // namespace engine
