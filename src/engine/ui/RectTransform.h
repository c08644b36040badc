#pragma once

#include "engine/base/Component.h"
#include "engine/base/Transform.h"
#include "engine/base/Vec.h"
#include "engine/ui/UiTypes.h"

#include <array>
#include <cstdint>

namespace engine {

class UiSystem;

// The layout rectangle of a widget object. Its size comes from the parent's rectangle, the anchors and
// sizeDelta; its pivot sits at the anchor reference point plus anchoredPosition, which it writes into the
// object's local position (x, y; z is kept). Rotation and scale are the object's Transform's.
//
// The anchored position is the truth. When other code moves the object's Transform (a dragged card), the
// next sync adopts the move into the anchored position, so the two never fight.
//
// It tells the UI system what to lay out again: its own fields, moves of its Transform, its object joining,
// leaving or changing its place in the tree (it listens on its object's Transform).
class RectTransform final : public Component, private ITransformListener {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 sizeDelta);
    // Sets sizeDelta so that the rectangle has this size in the current parent.
    void SetSize(Vec2 size);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

    Vec2 Size() const;
    // The rectangle in the object's own space: the pivot at the origin.
    Rect LocalRect() const;
    // The parent's rectangle size (a screen-space canvas is the screen; no parent rectangle is 0 x 0).
    Vec2 ParentSize() const;

    // World corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> WorldCorners() const;
    // Whether a world point (x, y) falls inside the rectangle, rotation and scale included.
    bool ContainsWorld(Vec3 world) const;

    // Adopts a move of the Transform made by other code, then writes the local position from the anchors.
    void Sync();

    // This object's subtree is laid out again at the UI system's next refresh (and its parent's group
    // arranges again). For the other widget components whose settings change a layout.
    void MarkLayout();
    // Marks the layout of the object the component is on (nothing when it has no rectangle).
    static void MarkLayoutOf(const Component& component);
    // For a layout group or scroll view switched on or off: the groups and views the rectangles above it rise
    // through change too, then its object's layout is marked.
    static void MarkArrangerToggled(const Component& component);

    std::unique_ptr<Component> Clone() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiSystem;

    void OnLocalChanged() override { MarkLayout(); }
    void OnParentChanged(GameObject* oldParent) override;
    void OnDestroyFlagged() override { MarkParentLayout(); }
    void MarkParentLayout();
    // Dormant (Component::GoDormant) after a hide or show that changed nothing, when a parent change
    // would reach it.
    void DormantIfPlain();
    // A layout pass reached it hidden: shown again, it is laid out.
    void StaleWhileHidden();
    static void MarkGroupOf(GameObject* parent);
    // Whether the parent has an enabled layout group (remembered while the parent stays and no group or
    // scroll view is switched on or off anywhere).
    bool ParentArranges();

    Vec2 AnchorReference() const;
    Vec2 AnchorReference(bool screen) const; // screen: whether this rect is a screen canvas's
    void Adopt();
    void Apply();

    // The UI system's bookkeeping (a copy starts afresh). What hiding and showing read comes first, right
    // after the component's own fields, in one cache line.
    struct LayoutState {
        bool watching = false;    // awake on a live scene's object: changes are reported
        bool queued = false;      // waiting in the UI system's layout queue
        bool hearsParent = false; // this rect is its object's transform listener: told of parent changes
        // Hidden with its layout current, and nothing that a layout reads changed since: shown again under
        // no group, it needs no layout (its last one is what a whole relayout would write).
        bool hiddenClean = false;
        bool parentArranges = false;
        ObjectId groupParentId = 0;
        std::uint64_t coveredRound = 0; // marked while an ancestor waited in that round's queue
        // ParentArranges's answer, for this parent (its address, and its id when this rect does not hear its
        // object's parent changes) while the arrangers' version is groupVersion.
        const GameObject* groupParent = nullptr;
        std::uint64_t groupVersion = UINT64_MAX;
        std::uint64_t rootPass = 0; // the layout refresh that took this object as a root
        // Where the object sits, kept while its chain of ancestors is the same and no canvas, group or scroll
        // view came or went: levels up to its outermost canvas (-1: none) and to its layout root, and whether
        // a scroll view lies between that root and the canvas.
        std::uint64_t pathChain = 0;
        std::uint64_t pathTree = UINT64_MAX; // never a version: the first look is a miss
        int canvasUp = -1;
        int rootUp = 0;
        bool clampAbove = false;
    };
    LayoutState _layout;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100, 100};
    Vec2 _written{}; // the local position this component last wrote
};

} // namespace engine
