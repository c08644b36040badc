#pragma once

#include "engine/base/FrameSystem.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Component;
class GameObject;
class Input;
class Scene;
class TextInput;

// The widget tree's frame work, right after Input in the input step: lays out the canvases, turns this
// frame's pointer events into presses, clicks and drags, and gives typed text to the focused field.
//
// Hit-testing walks the draw order backwards: canvases (world-space beneath screen-space, then by sort
// order), depth-first in child order, later siblings on top. The top-most active object with an enabled
// blocking widget under the point takes it; a scroll view's rectangle clips its content.
//
// Click: a press whose hit is the button or one of its descendants, then a release whose hit is too, with no
// drag begun in between, the button active and interactable at both moments. Drag: the target is the nearest
// ancestor (or self) of the pressed object with an enabled drag handler (DragRelay, ScrollView); after
// kDragThreshold units of movement BeginDrag and the first Drag come in the same frame, then a Drag on each
// frame with movement, EndDrag on release. A target that becomes inactive or destroyed gets nothing more.
class UiSystem : public IFrameSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    // Installs Input (when missing) and then the UI system; returns it.
    static UiSystem& Install(Engine& engine);

    void Run(Engine& engine) override;

    // Lays out every canvas: screen canvases fit the screen, layout groups place their children, rect
    // transforms write their positions.
    void RefreshLayout();

    // The top-most blocking widget object under a screen point, or nullptr.
    GameObject* HitTest(Vec2 screen) const;
    bool IsOverBlockingWidget(Vec2 screen) const { return HitTest(screen) != nullptr; }
    // The screen-space bounds of an object's rectangle; nullopt when it has no rectangle or is not under an
    // active canvas.
    std::optional<Rect> ScreenRectOf(const GameObject& object) const;

    // What would be drawn now, in draw order.
    DrawList BuildDrawList() const;
    // The button the pointer holds now (pressed on it, no drag begun), or null.
    const Button* HeldButton() const;

    TextInput* Focused() const { return _focus.Get(); }
    void SetFocus(TextInput* field);

private:
    struct Entry {
        GameObject* object;
        const Canvas* canvas;
    };
    std::vector<Entry> Collect() const;
    Scene& ActiveScene() const;
    void OnPress(Vec2 position, int pointerId);
    void UpdateDrag();
    void OnRelease(Vec2 position);
    enum class DragStep { Begin, Drag, End };
    void Send(DragStep step);
    bool TargetUsable();

    struct Gesture {
        bool active = false;
        int pointerId = -1;
        Vec2 pressPosition{};
        Vec2 position{};
        Vec2 lastDragPosition{};
        Handle<Button> button;
        Handle<Component> target;
        bool targetLost = false;
        bool dragBegan = false;
    };

    Engine* _engine = nullptr;
    std::uint64_t _handledFrame = 0; // the input step whose events were handled last (each only once)
    Gesture _gesture;
    Handle<TextInput> _focus;
};

} // namespace engine
