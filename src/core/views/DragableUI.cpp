/*
 * Hands each drag gesture to the base relay first, then to the matching callback if one is set,
 * with the same pointer data.
 */
#include "core/views/DragableUI.h"

void DragableUI::OnBeginDrag(const engine::PointerData& data) {
    engine::DragRelay::OnBeginDrag(data);
    if (OnBeginDragAction)
        OnBeginDragAction(data);
}

void DragableUI::OnDrag(const engine::PointerData& data) {
    engine::DragRelay::OnDrag(data);
    if (OnDragAction)
        OnDragAction(data);
}

void DragableUI::OnEndDrag(const engine::PointerData& data) {
    engine::DragRelay::OnEndDrag(data);
    if (OnEndDragAction)
        OnEndDragAction(data);
}
