/*
 * Runs the canvas UI each frame: it lays out rectangles, turns pointer events into clicks, drags
 * and focus, and feeds typed text to the focused field. Run refreshes the layout first, because
 * hit tests read the rectangles it produces. A refresh is either whole or drains a queue of marked
 * rectangles, each traced to the highest group that must be arranged with it. Canvas order, screen
 * canvases and each rectangle's path are cached, with flags and counters telling when they are
 * stale. Hit tests and BuildDrawList share one entry list, so what draws on top is hit first.
 */
#include "engine/ui/UiSystem.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/Transform.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragRelay.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace engine {
namespace {

// Each thread has its own current system. The one constructed last takes the place, and a
// destructor clears it only while it still points to that instance.
thread_local UiSystem* t_current = nullptr;

// The first enabled component of a type, without building a list (the layout asks this of many objects).
template <class T> T* EnabledComponent(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->Enabled())
            continue;
        // Nothing can derive from a final class, so comparing the exact type is enough and avoids
        // the dynamic_cast.
        if constexpr (std::is_final_v<T>) {
            const Component& component = *c;
            if (typeid(component) == typeid(T))
                return static_cast<T*>(c.get());
        } else if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

Canvas* ActiveCanvasOf(const GameObject& object) {
    return EnabledComponent<Canvas>(object);
}

// The outermost active canvas at or above the object.
const Canvas* RootCanvasOf(const GameObject& object) {
    const Canvas* found = nullptr;
    // The walk goes on after a match and overwrites it, so the last canvas met, the outermost, is
    // returned.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const Canvas* c = ActiveCanvasOf(*o))
            found = c;
    return found;
}

// World-space canvases map through the main camera (taken once per query); without one, world = screen.
Vec3 ScreenToCanvasWorld(const Canvas& canvas, Vec2 screen, const Camera* camera) {
    // A screen canvas takes the pixel position as a point in its own local space, so the canvas's
    // transform is applied on the way to world space.
    if (canvas.Mode() == CanvasMode::ScreenSpace)
        return canvas.Owner().GetTransform().TransformPoint({screen.x, screen.y, 0});
    if (camera)
        return camera->ScreenToWorld(screen);
    return {screen.x, screen.y, 0};
}

Vec2 CanvasWorldToScreen(const Canvas& canvas, Vec3 world, const Camera* camera) {
    // These cases must stay the inverse of those in ScreenToCanvasWorld: hit tests go through that
    // function and drawn rectangles through this one.
    if (canvas.Mode() == CanvasMode::ScreenSpace) {
        Vec3 local = canvas.Owner().GetTransform().InverseTransformPoint(world);
        return {local.x, local.y};
    }
    if (camera)
        return camera->WorldToScreen(world);
    return {world.x, world.y};
}

Rect ScreenBounds(const Canvas& canvas, const RectTransform& rect, const Camera* camera) {
    auto corners = rect.WorldCorners();
    // Starting from infinities lets the first corner set all four bounds. A rotated rectangle
    // yields its axis-aligned box: a 10 by 10 square turned by 45 degrees gives about 14.1 by
    // 14.1.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vec3& c : corners) {
        Vec2 s = CanvasWorldToScreen(canvas, c, camera);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The rectangle's own size on the screen and whether the canvas mapping mirrors it.
void ScreenShape(const Canvas& canvas, const RectTransform& rect, const Camera* camera, DrawItem& item) {
    auto corners = rect.WorldCorners();
    Vec2 c0 = CanvasWorldToScreen(canvas, corners[0], camera);
    Vec2 up = CanvasWorldToScreen(canvas, corners[1], camera);
    Vec2 right = CanvasWorldToScreen(canvas, corners[3], camera);
    // Corner 0 is the shared origin of two edges, with corner 1 ending the up edge and corner 3
    // the right edge. Edge lengths give the size without the growth that rotation causes in
    // ScreenBounds.
    float ux = up.x - c0.x, uy = up.y - c0.y, rx = right.x - c0.x, ry = right.y - c0.y;
    item.size = {std::hypot(rx, ry), std::hypot(ux, uy)};
    // The sign of the cross product tells the mirroring, and rotation does not change it. Right
    // (10, 0) with up (0, 5) gives 50, while a mirrored right of (-10, 0) gives -50 and sets the
    // flag.
    item.flipX = rx * uy - ry * ux < 0;
    Rect local = rect.LocalRect();
    // Screen pixels per local unit: a width of 50 units shown 100 pixels wide gives 2. Height
    // stands in when the width is zero, and a rectangle with neither keeps the item's default.
    if (local.width > 0)
        item.unitScale = item.size.x / local.width;
    else if (local.height > 0)
        item.unitScale = item.size.y / local.height;
}

bool Blocks(const GameObject& object) {
    for (const Widget* w : object.GetComponents<Widget>())
        if (w->Enabled() && w->BlocksPointer())
            return true;
    return false;
}

// Inside the rectangle of every scroll view between the object and its canvas.
bool InsideClips(const GameObject& object, const Canvas& canvas, Vec2 screen, const Camera* camera) {
    // Starting at the parent leaves a scroll view's own object out of its clipping. The canvas
    // owner is still tested before the walk stops.
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
        if (EnabledComponent<ScrollView>(*o))
            if (const RectTransform* rect = o->GetComponent<RectTransform>())
                if (!rect->ContainsWorld(ScreenToCanvasWorld(canvas, screen, camera)))
                    return false;
        if (o == &canvas.Owner())
            break;
    }
    return true;
}

std::optional<Rect> ClipOf(const GameObject& object, const Canvas& canvas, const Camera* camera) {
    // As in InsideClips, the search begins at the parent, so a scroll view's own graphics are not
    // clipped by its own rectangle.
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
        if (o == &canvas.Owner())
            break;
        if (EnabledComponent<ScrollView>(*o))
            if (const RectTransform* rect = o->GetComponent<RectTransform>())
                return ScreenBounds(canvas, *rect, camera);
    }
    return std::nullopt;
}

// The sizes of the children a layout group arranges.
std::vector<Vec2> ChildSizes(const GameObject& object) {
    std::vector<Vec2> sizes;
    for (const GameObject* child : object.Children())
        if (const RectTransform* rect = child->GetComponent<RectTransform>())
            sizes.push_back(rect->Size());
    return sizes;
}

// One pass, top down. A group arranges with its children's sizes of the moment; when laying the children out
// changed one (a nested group fitting a rebuilt list), it arranges again, so the frame draws in place. The
// children's own contents are relative to them and move along.
} // namespace

void UiSystem::LayOut(GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        // Its parent's layout may have changed: when shown again it is laid out.
        if (RectTransform* rect = object.GetComponent<RectTransform>())
            rect->StaleWhileHidden();
        return;
    }
    LayoutGroup* layout = EnabledComponent<LayoutGroup>(object);
    // The group places its children before the recursion reaches them, so each child syncs from
    // its new place.
    if (layout)
        layout->Arrange();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect)
        rect->Sync();
    // Taken after the group's own arrangement, so that a later difference can only come from
    // laying the children out. If a nested list grows from 100 to 140 high, the siblings after it
    // need new places.
    const std::vector<Vec2> before = layout ? ChildSizes(object) : std::vector<Vec2>{};
    for (GameObject* child : object.Children())
        LayOut(*child);
    if (layout && ChildSizes(object) != before) {
        layout->Arrange();
        if (rect)
            rect->Sync();
    }
    // Clamping comes last, once the content below has its size for this pass.
    if (ScrollView* view = EnabledComponent<ScrollView>(object))
        view->Clamp(); // the content may have shrunk
}

namespace {

// Canvases already active when the system is installed.
void FindCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    for (const auto& c : object.Components()) {
        const Component& component = *c;
        // Matches the exact type, which is what makes the static_cast valid.
        if (c->Enabled() && typeid(component) == typeid(Canvas))
            out.push_back(static_cast<Canvas*>(c.get()));
    }
    for (GameObject* child : object.Children())
        FindCanvases(*child, out);
}

bool DrawsBefore(const Canvas& a, const Canvas& b) {
    // World-space canvases come first whatever their sort order: one with order 9 still draws
    // before a screen canvas with order 0. The creation number settles ties, because std::sort
    // does not keep equal elements in place.
    bool aWorld = a.Mode() == CanvasMode::WorldSpace, bWorld = b.Mode() == CanvasMode::WorldSpace;
    if (aWorld != bWorld)
        return aWorld;
    if (a.SortOrder() != b.SortOrder())
        return a.SortOrder() < b.SortOrder();
    return a.CreationNumber() < b.CreationNumber();
}

// Which objects an object sits under: its ancestors' ids (never reused) mixed in order. Equal signatures mean
// the same chain of ancestors; it costs a walk up with no component look-ups.
std::uint64_t ChainSignature(const GameObject& object) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    // The object's own id is mixed in too, so two siblings have different signatures.
    for (const GameObject* o = &object; o; o = o->Parent()) {
        h ^= o->Id();
        h *= 0x100000001b3ULL;
        h ^= h >> 29;
    }
    return h;
}

// Sets a flag for one scope (the refresh's own writes report nothing).
class FlagScope {
public:
    explicit FlagScope(bool& flag) : _flag(flag) { _flag = true; }
    // Also runs when layout throws; a flag left set would make QueueLayout ignore later marks. It
    // writes false rather than the earlier value, so scopes on one flag must not be nested.
    ~FlagScope() { _flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& _flag;
};

void CollectEntries(GameObject& object, const Canvas& canvas, std::vector<GameObject*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    // The parent is added before its children and siblings follow in order. Callers rely on this
    // as back-to-front drawing order. An inactive object leaves out its whole subtree.
    out.push_back(&object);
    for (GameObject* child : object.Children())
        CollectEntries(*child, canvas, out);
}

} // namespace

UiSystem& UiSystem::Install(Engine& engine) {
    // Input is requested even when the UI system already exists, because Run does nothing without
    // it.
    Input::Install(engine);
    if (UiSystem* ui = engine.FindSystem<UiSystem>())
        return *ui;
    UiSystem& ui = engine.AddSystem<UiSystem>(FramePhase::Input);
    // Set here so that queries needing the active scene work before the first Run; without an
    // engine, ActiveScene throws.
    ui._engine = &engine;
    return ui;
}

UiSystem::UiSystem() {
    t_current = this;
    ComponentHooks::EndDormancy(); // rects made dormant without a UI system lay out now
}

void UiSystem::InvalidateLayout() {
    _full = true;
    ComponentHooks::EndDormancy(); // hidden rects are laid out when shown, as after any whole relayout
}

UiSystem* UiSystem::Current() {
    return t_current;
}

UiSystem::~UiSystem() {
    ComponentHooks::EndDormancy();
    if (t_current == this)
        t_current = nullptr;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    Remember(canvas);
}

void UiSystem::Remember(Canvas& canvas) const {
    // The caches are dropped before the duplicate check, so adding a known canvas again still
    // refreshes the order. Raising _tree outdates the paths that Locate has stored in rectangles.
    _orderValid = false;
    _screensValid = false;
    ++_tree;
    for (const Handle<Canvas>& known : _known)
        if (known.Key() == &canvas && known.Alive())
            return;
    _known.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    _orderValid = false;
    _screensValid = false;
    ++_tree;
    // Handles of destroyed canvases are swept out along with the one being removed.
    std::erase_if(_known,
                  [&](const Handle<Canvas>& known) { return known.Key() == &canvas || !known.Alive(); });
}

void UiSystem::QueueLayout(RectTransform& rect) {
    // Marks raised by the layout's own writes are dropped; queued, they would cause another layout
    // in the next refresh.
    if (_layingOut)
        return;
    // Stays set until a refresh takes the entry out of the queue.
    rect._layout.queued = true;
    _queue.emplace_back(&rect);
}

void UiSystem::Locate(RectTransform& rect) const {
    RectTransform::LayoutState& at = rect._layout;
    // The stored path holds while both the chain of ids and _tree are unchanged. The chain catches
    // reparenting at any level, and _tree catches canvases being added or removed.
    const std::uint64_t chain = ChainSignature(rect.Owner());
    if (at.pathChain == chain && at.pathTree == _tree)
        return;
    at.pathChain = chain;
    at.pathTree = _tree;
    // Levels count parents upward, with 0 for the rectangle's own object. Each active canvas
    // overwrites the previous level, which leaves the outermost; -1 means there is none.
    at.canvasUp = -1;
    int level = 0;
    for (const GameObject* o = &rect.Owner(); o; o = o->Parent(), ++level)
        if (ActiveCanvasOf(*o))
            at.canvasUp = level;
    at.rootUp = 0;
    const GameObject* root = &rect.Owner();
    // Climbs through an unbroken run of layout groups and stops at the first parent that is not
    // one. For canvas > panel > group > group > item, the item gets canvasUp 4 and rootUp 2. The
    // bound also guarantees that a parent exists, and skips the loop when there is no canvas.
    while (at.rootUp < at.canvasUp) {
        const GameObject* parent = root->Parent();
        if (!parent->GetComponent<RectTransform>() || !EnabledComponent<LayoutGroup>(*parent))
            break;
        root = parent;
        ++at.rootUp;
    }
    at.clampAbove = false;
    // Continues from the layout root up to and including the canvas. A scroll view on the root
    // itself does not count, because LayOut already clamps that one.
    for (int up = at.rootUp; up < at.canvasUp && !at.clampAbove; ++up) {
        root = root->Parent();
        at.clampAbove = EnabledComponent<ScrollView>(*root) != nullptr;
    }
}

Scene& UiSystem::ActiveScene() const {
    if (!_engine)
        throw std::logic_error("the UI system was not installed (UiSystem::Install)");
    return _engine->ActiveScene();
}

// Searches the roots of the active scene a single time; after that, canvases become known through
// AddCanvas.
void UiSystem::ScanOnce() const {
    if (_scanned)
        return;
    // Canvases made before the system existed.
    _scanned = true;
    std::vector<Canvas*> existing;
    for (GameObject* root : ActiveScene().Roots())
        FindCanvases(*root, existing);
    for (Canvas* canvas : existing)
        Remember(*canvas);
}

// Outermost screen canvases of the active scene, looked up among the few screen canvases known (the draw
// order of every canvas is not needed for this).
void UiSystem::FitScreens(const Scene& scene) {
    // The cached list depends only on which canvases are known and on their mode. Activity, scene
    // and nesting are checked again on each call below.
    if (!_screensValid) {
        _screensValid = true;
        _screens.clear();
        for (const Handle<Canvas>& known : _known)
            if (const Canvas* canvas = known.Get(); canvas && canvas->Mode() == CanvasMode::ScreenSpace)
                _screens.push_back(known);
    }
    for (const Handle<Canvas>& handle : _screens) {
        Canvas* canvas = handle.Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || &canvas->Owner().GetScene() != &scene)
            continue;
        bool nested = false; // fitted (or not) as part of the outer canvas
        for (const GameObject* o = canvas->Owner().Parent(); o && !nested; o = o->Parent())
            nested = ActiveCanvasOf(*o) != nullptr;
        if (!nested)
            canvas->FitToScreen(); // marks what it changes
    }
}

void UiSystem::EnsureOrder() const {
    const Scene& scene = ActiveScene();
    ScanOnce();
    // Any reparenting can change which canvases are nested, so the parent change count is part of
    // the key. The scene's life is checked besides its address, because a new scene could be
    // allocated where a destroyed one was.
    if (!_orderValid || _orderParents != Transform::ParentChangeCount() || _orderScene != &scene ||
        !_orderSceneLife.Alive()) {
        std::vector<Canvas*> outer;
        for (const Handle<Canvas>& known : _known) {
            Canvas* canvas = known.Get();
            if (!canvas || !canvas->IsActiveAndEnabled() || &canvas->Owner().GetScene() != &scene)
                continue;
            bool nested = false; // a canvas in another canvas's tree draws with it
            for (const GameObject* o = canvas->Owner().Parent(); o && !nested; o = o->Parent())
                nested = ActiveCanvasOf(*o) != nullptr;
            if (!nested)
                outer.push_back(canvas);
        }
        std::sort(outer.begin(), outer.end(),
                  [](const Canvas* a, const Canvas* b) { return DrawsBefore(*a, *b); });
        _order.assign(outer.begin(), outer.end());
        _orderValid = true;
        _orderParents = Transform::ParentChangeCount();
        _orderScene = &scene;
        _orderSceneLife = scene.Life();
    }
}

const std::vector<Canvas*>& UiSystem::Canvases() const {
    EnsureOrder();
    _orderNow.clear();
    // The cached order may contain canvases disabled or destroyed since it was sorted, so it is
    // filtered on every call. The returned buffer is shared and is overwritten by the next call.
    for (const Handle<Canvas>& handle : _order)
        if (Canvas* canvas = handle.Get(); canvas && canvas->IsActiveAndEnabled())
            _orderNow.push_back(canvas);
    return _orderNow;
}

std::vector<UiSystem::Entry> UiSystem::Collect() const {
    // A copy, because another call to Canvases would clear the shared buffer.
    const std::vector<Canvas*> canvases = Canvases();
    std::vector<Entry> entries;
    std::vector<GameObject*> objects;
    for (const Canvas* canvas : canvases) {
        objects.clear();
        CollectEntries(canvas->Owner(), *canvas, objects);
        for (GameObject* o : objects)
            entries.push_back({o, canvas});
    }
    return entries;
}

void UiSystem::SetFocus(TextInput* field) {
    _focus = field;
}

void UiSystem::RefreshLayout() {
    Scene& scene = ActiveScene();
    if (_layoutScene != &scene || !_layoutSceneLife.Alive()) {
        InvalidateLayout(); // a new scene: lay it out whole once
        _layoutScene = &scene;
        _layoutSceneLife = scene.Life();
    }
    ScanOnce();
    // Fitting must come before the queue is looked at, so that rectangles it marks are laid out in
    // this same refresh.
    FitScreens(scene);
    if (!_full) {
        LayOutQueued(scene);
        return;
    }
    const std::vector<Canvas*> canvases = Canvases();
    // Cleared before the layout runs, so an InvalidateLayout made during it still counts for the
    // next refresh.
    _full = false;
    // The whole pass takes the place of the pending marks, so their flags are reset together with
    // the queue.
    for (const Handle<RectTransform>& handle : _queue)
        if (RectTransform* rect = handle.Get())
            rect->_layout.queued = false;
    _queue.clear();
    ++_round;
    FlagScope scope(_layingOut);
    for (Canvas* canvas : canvases)
        LayOut(canvas->Owner());
}

// Each marked rectangle is laid out from its layout root: itself, or the highest of the groups right above it
// (their arrangement and fitted sizes depend on it), within its outermost canvas. Roots inside another root
// are left to it. Scroll views above a root clamp their content afterwards, innermost first, as the whole
// pass does after their children.
void UiSystem::LayOutQueued(Scene& scene) {
    if (_queue.empty())
        return;
    _draining.clear();
    // Swapping leaves an empty queue for new marks and lets both vectors reuse their storage from
    // one refresh to the next.
    std::swap(_queue, _draining);
    ++_round; // marks skipped for a waiting ancestor: that wait is over
    // A new number makes the rootPass stamps of earlier refreshes stale without visiting the
    // rectangles.
    ++_pass;
    std::vector<LayoutRoot>& roots = _roots;
    roots.clear();
    for (const Handle<RectTransform>& handle : _draining) {
        RectTransform* rect = handle.Get();
        if (!rect)
            continue;
        rect->_layout.queued = false;
        GameObject& object = rect->Owner();
        if (!object.ActiveInHierarchy() || &object.GetScene() != &scene)
            continue; // laid out when it becomes active again
        Locate(*rect);
        const RectTransform::LayoutState& at = rect->_layout;
        if (at.canvasUp < 0)
            continue; // outside every canvas: never laid out
        GameObject* root = &object;
        // Locate stores levels instead of pointers, so the objects are found again by walking up
        // that many parents.
        for (int up = 0; up < at.rootUp; ++up)
            root = root->Parent();
        GameObject* canvasOwner = root;
        for (int up = at.rootUp; up < at.canvasUp; ++up)
            canvasOwner = canvasOwner->Parent();
        // A root above the rectangle has a RectTransform, since Locate climbs only through parents
        // that have one. That is why the result is used without a null check.
        RectTransform* rootRect = at.rootUp == 0 ? rect : root->GetComponent<RectTransform>();
        // Marked rectangles under the same group share a root, and the stamp lets it into the list
        // once: ten changed items of one list cause one layout.
        if (rootRect->_layout.rootPass == _pass)
            continue;
        rootRect->_layout.rootPass = _pass;
        roots.push_back({root, canvasOwner, at.clampAbove});
    }
    _draining.clear();

    FlagScope scope(_layingOut);
    // A separate loop, because every root must be stamped before nesting can be judged. An inner
    // root may have been found before the outer one that covers it.
    for (const LayoutRoot& root : roots) {
        bool inner = false;
        for (GameObject* o = root.object; o != root.canvasOwner && !inner;) {
            o = o->Parent();
            const RectTransform* rect = o->GetComponent<RectTransform>();
            inner = rect && rect->_layout.rootPass == _pass;
        }
        if (inner)
            continue;
        LayOut(*root.object);
        if (!root.clampAbove)
            continue;
        // LayOut clamps scroll views at and below the root only, so those above it are visited
        // here.
        for (GameObject* o = root.object; o != root.canvasOwner;) {
            o = o->Parent();
            if (ScrollView* view = EnabledComponent<ScrollView>(*o))
                view->Clamp();
        }
    }
    roots.clear(); // nothing of this refresh is kept for the next
}

GameObject* UiSystem::HitTest(Vec2 screen) const {
    std::vector<Entry> entries = Collect();
    const Camera* camera = Camera::Main(ActiveScene());
    // Later entries draw over earlier ones, so going backwards makes the first match the front
    // one. Objects that do not block the pointer are passed over, and what lies behind them can
    // still be hit.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        GameObject& o = *it->object;
        if (!Blocks(o))
            continue;
        const RectTransform* rect = o.GetComponent<RectTransform>();
        if (!rect || !rect->ContainsWorld(ScreenToCanvasWorld(*it->canvas, screen, camera)))
            continue;
        if (!InsideClips(o, *it->canvas, screen, camera))
            continue;
        return &o;
    }
    return nullptr;
}

std::optional<Rect> UiSystem::ScreenRectOf(const GameObject& object) const {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // The outermost canvas is also the one Collect pairs with an object, so this rectangle agrees
    // with the one in the draw list.
    const Canvas* canvas = RootCanvasOf(object);
    if (!rect || !canvas)
        return std::nullopt;
    return ScreenBounds(*canvas, *rect, Camera::Main(ActiveScene()));
}

const Button* UiSystem::HeldButton() const {
    // A begun drag ends the pressed look, in keeping with OnRelease, where it also cancels the
    // click.
    return _gesture.active && !_gesture.dragBegan ? _gesture.button.Get() : nullptr;
}

DrawList UiSystem::BuildDrawList() const {
    DrawList list;
    const Camera* camera = Camera::Main(ActiveScene());
    for (const Entry& e : Collect()) {
        const GameObject& o = *e.object;
        const RectTransform* rect = o.GetComponent<RectTransform>();
        if (!rect)
            continue;
        // One object can give several items, one for each enabled image or text, in component
        // order.
        for (const Widget* w : o.GetComponents<Widget>()) {
            if (!w->Enabled())
                continue;
            DrawItem item;
            if (const auto* image = dynamic_cast<const Image*>(w)) {
                if (!image->Sprite())
                    continue; // an image without a picture draws nothing
                item.kind = DrawItem::Kind::Image;
                item.sprite = image->Sprite();
                item.color = image->GetColor();
                if (const Button* button = o.GetComponent<Button>()) {
                    // The disabled color takes precedence over the pressed one. In other states
                    // the optional is empty and the image keeps its own color.
                    const std::optional<Color>& tint = !button->Interactable()  ? button->DisabledColor()
                                                       : button == HeldButton() ? button->PressedColor()
                                                                                : std::optional<Color>();
                    // The tint multiplies each channel: a red of 0.8 under a tint of 0.5 gives
                    // 0.4.
                    if (tint)
                        item.color = {item.color.r * tint->r, item.color.g * tint->g, item.color.b * tint->b,
                                      item.color.a * tint->a};
                }
                item.fillAmount = image->FillAmount();
            } else if (const auto* text = dynamic_cast<const Text*>(w)) {
                item.kind = DrawItem::Kind::Text;
                item.text = text->GetText();
                item.color = text->GetColor();
                item.fontSize = text->FontSize();
                item.alignment = static_cast<int>(text->Alignment());
            } else {
                continue;
            }
            item.path = o.Path();
            item.rect = ScreenBounds(*e.canvas, *rect, camera);
            ScreenShape(*e.canvas, *rect, camera, item);
            float rotation = o.GetTransform().RotationZ();
            // Positions on a screen canvas are taken in its local space, so its own rotation is
            // removed here as well. An object at 30 degrees on a canvas turned by 10 is drawn at
            // 20.
            if (e.canvas->Mode() == CanvasMode::ScreenSpace)
                rotation -= e.canvas->Owner().GetTransform().RotationZ();
            // std::fmod keeps the sign: 370 becomes 10 and -370 becomes -10.
            item.rotation = std::fmod(rotation, 360.0f);
            item.clip = ClipOf(o, *e.canvas, camera);
            list.push_back(std::move(item));
        }
    }
    return list;
}

void UiSystem::Run(Engine& engine) {
    _engine = &engine;
    Input* input = engine.FindSystem<Input>();
    if (!input)
        return;
    // Comes before the check for handled events, so the layout is refreshed on every run that has
    // an input system.
    RefreshLayout();
    if (input->EventsFrame() == _handledFrame)
        return; // installed out of order: these events were handled already
    _handledFrame = input->EventsFrame();
    // Moves are only recorded, and the drag is updated once after the loop. During a drag, moves
    // of 3 and then 4 pixels along one axis within a frame reach the handler as one delta of 7.
    bool moved = false;
    for (const PointerEvent& e : input->FrameEvents()) {
        switch (e.kind) {
        case PointerEvent::Kind::Press:
            OnPress(e.position, e.pointerId);
            moved = false;
            break;
        case PointerEvent::Kind::Move:
            if (_gesture.active) {
                _gesture.position = e.position;
                moved = true;
            }
            break;
        case PointerEvent::Kind::Release:
            if (_gesture.active) {
                _gesture.position = e.position;
                // Brings the drag up to the release point first. A quick swipe that passes the
                // threshold within this frame thus begins a drag instead of counting as a click.
                UpdateDrag();
                OnRelease(e.position);
            }
            moved = false;
            break;
        }
    }
    if (_gesture.active && moved)
        UpdateDrag();

    for (const Input::TextEvent& t : input->FrameText()) {
        TextInput* field = _focus.Get();
        if (!field || !field->IsActiveAndEnabled())
            break;
        // An empty text stands for a backspace, which keeps deletions in order with typing: "ab",
        // an empty text and "c" leave "ac" in an empty field.
        if (t.text.empty())
            field->Backspace();
        else
            field->Append(t.text);
    }
}

void UiSystem::OnPress(Vec2 position, int pointerId) {
    _gesture = Gesture{};
    _gesture.active = true;
    _gesture.pointerId = pointerId;
    _gesture.pressPosition = position;
    _gesture.position = position;
    _gesture.lastDragPosition = position;
    GameObject* hit = HitTest(position);
    if (!hit) {
        // The gesture stays active but has neither button nor target, so later moves and the
        // release have no effect.
        _focus.Reset();
        return;
    }
    // The nearest button, text field and drag handler at or above the hit, each on its own.
    TextInput* field = nullptr;
    // Kept apart from _gesture.button because a button that is not interactable also ends the
    // search. A press on it must not reach another button further up.
    bool buttonFound = false;
    for (GameObject* o = hit; o; o = o->Parent()) {
        if (!buttonFound) {
            if (Button* button = EnabledComponent<Button>(*o)) {
                buttonFound = true;
                if (button->Interactable())
                    _gesture.button = button;
            }
        }
        if (!field)
            field = EnabledComponent<TextInput>(*o);
        // Searched independently of the button, so pressing a button inside a scroll view prepares
        // both its click and a drag of the view.
        if (!_gesture.target.Key()) {
            for (Component* c : o->GetComponents<Component>()) {
                if (c->Enabled() && dynamic_cast<IDragHandler*>(c)) {
                    _gesture.target = c;
                    break;
                }
            }
        }
    }
    _focus = field;
}

bool UiSystem::TargetUsable() {
    // The loss is final for this gesture: a target once found destroyed or disabled gets no
    // further steps, even if it is enabled again before the release.
    if (_gesture.targetLost)
        return false;
    Component* target = _gesture.target.Get();
    if (!target || !target->IsActiveAndEnabled()) {
        _gesture.targetLost = true;
        return false;
    }
    return true;
}

void UiSystem::Send(DragStep step) {
    if (!TargetUsable())
        return;
    Component* target = _gesture.target.Get();
    auto* handler = dynamic_cast<IDragHandler*>(target);
    // The delta runs from the last delivered position, not from the last pointer event, so moves
    // gathered in between are included.
    PointerData data{_gesture.position,
                     _gesture.pressPosition,
                     {_gesture.position.x - _gesture.lastDragPosition.x,
                      _gesture.position.y - _gesture.lastDragPosition.y},
                     _gesture.pointerId};
    const char* name = step == DragStep::Begin ? "BeginDrag" : step == DragStep::Drag ? "Drag" : "EndDrag";
    // An exception from a handler is logged and goes no further, so the remaining events of the
    // frame are still processed.
    try {
        switch (step) {
        case DragStep::Begin:
            handler->OnBeginDrag(data);
            break;
        case DragStep::Drag:
            handler->OnDrag(data);
            break;
        case DragStep::End:
            handler->OnEndDrag(data);
            break;
        }
    } catch (...) {
        Log::Exception(std::string(name) + " of " + target->TypeName() + " on '" + target->Owner().Name() +
                           "'",
                       std::current_exception());
    }
}

void UiSystem::UpdateDrag() {
    if (!_gesture.target.Key() || _gesture.targetLost)
        return;
    if (!_gesture.dragBegan) {
        // Measured from the press position, so slow movement adds up over several frames. An
        // offset of (3, 4) counts as a distance of 5.
        float dx = _gesture.position.x - _gesture.pressPosition.x;
        float dy = _gesture.position.y - _gesture.pressPosition.y;
        if (std::sqrt(dx * dx + dy * dy) < kDragThreshold || !TargetUsable())
            return;
        _gesture.dragBegan = true;
        // The last drag position still equals the press position here, so both calls carry the
        // full distance and the content catches up with the pointer.
        Send(DragStep::Begin);
        Send(DragStep::Drag);
        _gesture.lastDragPosition = _gesture.position;
        return;
    }
    // Avoids a Drag with a zero delta, for instance when the pointer is released where it last
    // moved.
    if (_gesture.position == _gesture.lastDragPosition)
        return;
    Send(DragStep::Drag);
    _gesture.lastDragPosition = _gesture.position;
}

void UiSystem::OnRelease(Vec2 position) {
    // Still holds when the target was lost during the drag, so losing it does not bring the click
    // back.
    if (_gesture.dragBegan) {
        Send(DragStep::End);
        _gesture = Gesture{};
        return; // a begun drag cancels the click
    }
    Button* button = _gesture.button.Get();
    // Cleared before Click runs, so code called from it no longer sees this button as held. The
    // button was read out beforehand for that reason.
    _gesture = Gesture{};
    if (!button || !button->IsActiveAndEnabled() || !button->Interactable())
        return;
    GameObject* hit = HitTest(position);
    // The front object under the release must be the button or something below it in the
    // hierarchy, such as its label. Releasing over an object that covers the button does not click
    // it.
    if (!hit || !(hit == &button->Owner() || hit->IsDescendantOf(button->Owner())))
        return;
    button->Click();
}

} // namespace engine
