#pragma once

#include "engine/base/Component.h"

namespace engine {

enum class CanvasMode {
    ScreenSpace, // the logical screen: its rectangle is 1080 x 1920 with the origin at the lower-left corner
    WorldSpace,  // a rectangle in world units that follows its object (unit health bars, skill buttons)
};

// The root of a widget tree. Canvases draw (and take the pointer) in this order: world-space canvases
// beneath screen-space ones; within each mode by sort order, ties in creation order. A canvas nested in
// another canvas's tree is drawn as part of the outer one. The UI system knows each canvas while it is
// active and enabled (it joins on enable and leaves on disable or destruction), so nothing searches for them.
class Canvas final : public Component {
public:
    CanvasMode Mode() const { return _mode; }
    void SetMode(CanvasMode mode);
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);

    // A screen-space canvas keeps its rectangle equal to the screen (pivot and anchors at the origin); the UI
    // system applies this every frame.
    void FitToScreen();

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasMode _mode = CanvasMode::ScreenSpace;
    int _sortOrder = 0;
};

} // namespace engine
