#pragma once

#include "engine/base/FrameSystem.h"
#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"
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
class RectTransform;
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
//
// Layout is laid out again only where something changed: the widget components report what they change
// (rectangles, groups, scroll views, canvases; objects joining, leaving, moving in the tree or moved by other
// code) and the refresh lays out those subtrees, from the highest group that arranges them. A world-space
// canvas that only moves with its unit is not laid out again: what it draws and where it takes the pointer
// come from its live transforms. The canvases are known while active and enabled, never searched for.
class UiSystem : public IFrameSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    // Installs Input (when missing) and then the UI system; returns it.
    static UiSystem& Install(Engine& engine);
    // The UI system installed on this thread's engine, or null.
    static UiSystem* Current();

    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void Run(Engine& engine) override;

    // Screen canvases fit the screen, then what changed since the last refresh is laid out: layout groups
    // place their children, rect transforms write their positions, scroll views clamp their content.
    void RefreshLayout();
    // The next refresh lays out every canvas whole.
    void InvalidateLayout();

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
    friend class Canvas;
    friend class LayoutGroup;
    friend class RectTransform;
    friend class ScrollView;

    struct Entry {
        GameObject* object;
        const Canvas* canvas;
    };
    std::vector<Entry> Collect() const;
    // The outermost active canvases in draw order (valid until the tree or a canvas changes).
    const std::vector<Canvas*>& Canvases() const;
    void EnsureOrder() const;
    void ScanOnce() const;
    void FitScreens(const Scene& scene);
    void AddCanvas(Canvas& canvas);
    void Remember(Canvas& canvas) const;
    void RemoveCanvas(Canvas& canvas);
    void CanvasOrderChanged() {
        _orderValid = false;
        _screensValid = false;
    }
    void QueueLayout(RectTransform& rect);
    // A canvas, group or scroll view came or went: the places rectangles remember are stale.
    void TreeChanged() { ++_tree; }
    void Locate(RectTransform& rect) const;
    void LayOutQueued(Scene& scene);
    // Lays out an object's subtree, top down (hidden objects are skipped, and told their layout is stale).
    static void LayOut(GameObject& object);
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

    // Layout state. Canvases: every active, enabled one (any scene of the engine), and the draw order of the
    // outermost ones of the active scene, rebuilt when a canvas joins, leaves or changes its order, a parent
    // changes anywhere, or the scene changes.
    mutable std::vector<Handle<Canvas>> _known;
    mutable std::vector<Handle<Canvas>> _order;
    mutable std::vector<Handle<Canvas>> _screens; // the screen-space ones of _known
    mutable bool _screensValid = false;
    mutable std::vector<Canvas*> _orderNow; // _order resolved for one query
    mutable bool _scanned = false;          // the canvases made before the system were looked for
    mutable bool _orderValid = false;
    mutable std::uint64_t _orderParents = 0; // Transform::ParentChangeCount() when _order was built
    mutable const Scene* _orderScene = nullptr;
    mutable Lifetime _orderSceneLife = Lifetime::Ended();
    // What to lay out again: rectangles whose subtree changed, in the order they were marked.
    std::vector<Handle<RectTransform>> _queue;
    std::vector<Handle<RectTransform>> _draining;
    struct LayoutRoot {
        GameObject* object;
        GameObject* canvasOwner;
        bool clampAbove;
    };
    std::vector<LayoutRoot> _roots; // one refresh's roots (emptied after it; the room is reused)
    const Scene* _layoutScene = nullptr;
    Lifetime _layoutSceneLife = Lifetime::Ended();
    bool _full = true;        // lay out every canvas at the next refresh
    bool _layingOut = false;  // inside a refresh: its own writes mark nothing
    std::uint64_t _pass = 0;  // layout refreshes that laid out marked roots
    std::uint64_t _round = 1; // queues drained; a mark skipped for a waiting ancestor holds for its round
    mutable std::uint64_t _tree = 0;
};

} // namespace engine
