#include "engine/ui/LayoutGroup.h"

#include "engine/base/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Puts a child's top-left corner at (x, -y) from the parent's top-left corner.
// The child is anchored to the top-left corner and keeps the size it had.
void PlaceTopLeft(RectTransform& child, float x, float y) {
    Vec2 size = child.Size();
    if (child.AnchorMin() != Vec2{0, 1} || child.AnchorMax() != Vec2{0, 1}) {
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta(size);
    }
    Vec2 pivot = child.Pivot();
    child.SetAnchoredPosition({x + pivot.x * size.x, -y - (1 - pivot.y) * size.y});
}

} // namespace

void LayoutGroup::SetConstraintCount(int count) {
    if (count < 0)
        throw std::invalid_argument("a layout's constraint count cannot be negative");
    _constraintCount = count;
}

void LayoutGroup::Arrange() {
    if (IsDestroyed())
        return;
    RectTransform* self = Owner().GetComponent<RectTransform>();
    if (!self)
        return;
    std::vector<RectTransform*> items;
    for (GameObject* child : Owner().Children())
        if (child->ActiveSelf())
            if (RectTransform* rect = child->GetComponent<RectTransform>())
                items.push_back(rect);

    Vec2 size = self->Size();
    float extentX = _padding.left, extentY = _padding.top; // how far the children reach
    switch (_kind) {
    case LayoutKind::Vertical: {
        float y = _padding.top;
        float widest = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                y += _spacing.x;
            PlaceTopLeft(*items[i], _padding.left, y);
            Vec2 s = items[i]->Size();
            y += s.y;
            widest = std::max(widest, s.x);
        }
        extentY = y;
        extentX = _padding.left + widest;
        break;
    }
    case LayoutKind::Horizontal: {
        float x = _padding.left;
        float tallest = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                x += _spacing.x;
            PlaceTopLeft(*items[i], x, _padding.top);
            Vec2 s = items[i]->Size();
            x += s.x;
            tallest = std::max(tallest, s.y);
        }
        extentX = x;
        extentY = _padding.top + tallest;
        break;
    }
    case LayoutKind::Grid: {
        int columns = _constraintCount;
        if (columns == 0) {
            float room = size.x - _padding.left - _padding.right + _spacing.x;
            float step = _cellSize.x + _spacing.x;
            columns = step > 0 ? std::max(1, static_cast<int>(std::floor(room / step))) : 1;
        }
        int rows = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            int column = static_cast<int>(i) % columns;
            int row = static_cast<int>(i) / columns;
            rows = row + 1;
            items[i]->SetSize(_cellSize);
            PlaceTopLeft(*items[i], _padding.left + column * (_cellSize.x + _spacing.x),
                         _padding.top + row * (_cellSize.y + _spacing.y));
        }
        int usedColumns = std::min<int>(columns, static_cast<int>(items.size()));
        extentX = _padding.left + usedColumns * _cellSize.x + std::max(0, usedColumns - 1) * _spacing.x;
        extentY = _padding.top + rows * _cellSize.y + std::max(0, rows - 1) * _spacing.y;
        break;
    }
    }
    if (!_fit)
        return;
    if (_kind == LayoutKind::Horizontal)
        self->SetSize({extentX + _padding.right, size.y});
    else
        self->SetSize({size.x, extentY + _padding.bottom});
    // A size change moves the top-left corner when the pivot is not at the top: place the children again
    // relative to the new rectangle (their anchored positions are relative to the top-left anchor already).
    for (RectTransform* item : items)
        item->Sync();
}

} // namespace engine
