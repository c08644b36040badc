#pragma once

#include "engine/base/Component.h"
#include "engine/base/Vec.h"

namespace engine {

enum class LayoutKind { Vertical, Horizontal, Grid };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Lays out its object's children from the top-left corner in child order, skipping inactive and destroyed
// children, so a list rebuilt in one frame keeps no holes. Vertical stacks downwards, horizontal to the
// right, grid fills rows of `constraintCount` cells (0: as many as fit the width) downwards. Children keep
// their size, except grid cells, which take the cell size. When fitting is on, the object's size grows or
// shrinks to hold the children (height for vertical and grid, width for horizontal).
class LayoutGroup : public Component {
public:
    LayoutKind Kind() const { return _kind; }
    void SetKind(LayoutKind kind);
    float Spacing() const { return _spacing.x; }
    // Vertical and horizontal use x; grid uses x between columns and y between rows.
    void SetSpacing(float spacing) { SetSpacing(Vec2{spacing, spacing}); }
    void SetSpacing(Vec2 spacing);
    Vec2 Spacing2() const { return _spacing; }
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding padding);
    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size);
    int ConstraintCount() const { return _constraintCount; }
    // Throws std::invalid_argument below 0.
    void SetConstraintCount(int count);
    bool FitContent() const { return _fit; }
    void SetFitContent(bool fit);

    // Places the children now (the UI system also does it, before hit-testing and drawing, whenever
    // something that changes the arrangement changed).
    void Arrange();

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LayoutKind _kind = LayoutKind::Vertical;
    Vec2 _spacing{};
    Padding _padding;
    Vec2 _cellSize{100, 100};
    int _constraintCount = 0;
    bool _fit = true;
};

} // namespace engine
