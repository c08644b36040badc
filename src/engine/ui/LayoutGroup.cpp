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

// Each arrangement places the items and returns how far they reach from the top-left corner (padding
// on the left and top included).
Vec2 ArrangeVertical(const std::vector<RectTransform*>& items, const Padding& padding, float spacing) {
    float y = padding.top;
    float widest = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            y += spacing;
        PlaceTopLeft(*items[i], padding.left, y);
        Vec2 s = items[i]->Size();
        y += s.y;
        widest = std::max(widest, s.x);
    }
    return {padding.left + widest, y};
}

Vec2 ArrangeHorizontal(const std::vector<RectTransform*>& items, const Padding& padding, float spacing) {
    float x = padding.left;
    float tallest = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            x += spacing;
        PlaceTopLeft(*items[i], x, padding.top);
        Vec2 s = items[i]->Size();
        x += s.x;
        tallest = std::max(tallest, s.y);
    }
    return {x, padding.top + tallest};
}

// Cells of one size, row by row; `columns` 0 fits as many columns as the width holds.
Vec2 ArrangeGrid(const std::vector<RectTransform*>& items, float width, const Padding& padding, Vec2 spacing,
                 Vec2 cell, int columns) {
    if (columns == 0) {
        float room = width - padding.left - padding.right + spacing.x;
        float step = cell.x + spacing.x;
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor(room / step))) : 1;
    }
    int rows = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        int column = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        rows = row + 1;
        items[i]->SetSize(cell);
        PlaceTopLeft(*items[i], padding.left + static_cast<float>(column) * (cell.x + spacing.x),
                     padding.top + static_cast<float>(row) * (cell.y + spacing.y));
    }
    const int usedColumns = std::min<int>(columns, static_cast<int>(items.size()));
    const auto used = static_cast<float>(usedColumns);
    const auto gapsX = static_cast<float>(std::max(0, usedColumns - 1));
    const auto filled = static_cast<float>(rows);
    const auto gapsY = static_cast<float>(std::max(0, rows - 1));
    return {padding.left + used * cell.x + gapsX * spacing.x,
            padding.top + filled * cell.y + gapsY * spacing.y};
}

} // namespace

void LayoutGroup::SetConstraintCount(int count) {
    if (count < 0)
        throw std::invalid_argument("a layout's constraint count cannot be negative");
    _constraintCount = count;
    RectTransform::MarkLayoutOf(*this);
}

void LayoutGroup::SetKind(LayoutKind kind) {
    _kind = kind;
    RectTransform::MarkLayoutOf(*this);
}

void LayoutGroup::SetSpacing(Vec2 spacing) {
    _spacing = spacing;
    RectTransform::MarkLayoutOf(*this);
}

void LayoutGroup::SetPadding(Padding padding) {
    _padding = padding;
    RectTransform::MarkLayoutOf(*this);
}

void LayoutGroup::SetCellSize(Vec2 size) {
    _cellSize = size;
    RectTransform::MarkLayoutOf(*this);
}

void LayoutGroup::SetFitContent(bool fit) {
    _fit = fit;
    RectTransform::MarkLayoutOf(*this);
}

void LayoutGroup::OnEnable() {
    RectTransform::MarkArrangerToggled(*this);
}

void LayoutGroup::OnDisable() {
    RectTransform::MarkArrangerToggled(*this);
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

    const Vec2 size = self->Size();
    Vec2 extent;
    switch (_kind) {
    case LayoutKind::Vertical:
        extent = ArrangeVertical(items, _padding, _spacing.x);
        break;
    case LayoutKind::Horizontal:
        extent = ArrangeHorizontal(items, _padding, _spacing.x);
        break;
    case LayoutKind::Grid:
        extent = ArrangeGrid(items, size.x, _padding, _spacing, _cellSize, _constraintCount);
        break;
    }
    if (!_fit)
        return;
    if (_kind == LayoutKind::Horizontal)
        self->SetSize({extent.x + _padding.right, size.y});
    else
        self->SetSize({size.x, extent.y + _padding.bottom});
    // A size change moves the top-left corner when the pivot is not at the top: place the children again
    // relative to the new rectangle (their anchored positions are relative to the top-left anchor already).
    for (RectTransform* item : items)
        item->Sync();
}

} // namespace engine
