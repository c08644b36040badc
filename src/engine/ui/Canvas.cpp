#include "engine/ui/Canvas.h"

#include "engine/base/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::SetMode(CanvasMode mode) {
    _mode = mode;
}

void Canvas::FitToScreen() {
    if (_mode != CanvasMode::ScreenSpace || IsDestroyed())
        return;
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (!rect)
        return;
    if (rect->AnchorMin() != Vec2{} || rect->AnchorMax() != Vec2{})
        rect->SetAnchors({}, {});
    if (rect->Pivot() != Vec2{})
        rect->SetPivot({});
    if (rect->SizeDelta() != Vec2{kScreenWidth, kScreenHeight})
        rect->SetSizeDelta({kScreenWidth, kScreenHeight});
    if (rect->AnchoredPosition() != Vec2{})
        rect->SetAnchoredPosition({});
}

} // namespace engine
