#include "engine/ui/RectTransform.h"

#include "engine/base/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// A screen-space canvas's rectangle is the screen, whatever its own fields say (they are fitted every frame).
bool IsScreenCanvas(const Component& c) {
    if (c.IsDestroyed())
        return false;
    const Canvas* canvas = c.Owner().GetComponent<Canvas>();
    return canvas && canvas->Enabled() && canvas->Mode() == CanvasMode::ScreenSpace;
}

const RectTransform* ParentRect(const Component& c) {
    const GameObject* parent = c.Owner().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

} // namespace

// Each query looks the canvas up once per level: the look-up (a component search) is most of a layout's cost.
namespace {

Vec2 SizeOf(const RectTransform& r, bool screen);

// The parent's size as this rect sees it (none for a screen canvas or a destroyed rect).
Vec2 ParentSizeOf(const RectTransform& r, bool screen) {
    if (screen || r.IsDestroyed())
        return {};
    const RectTransform* parent = ParentRect(r);
    return parent ? SizeOf(*parent, IsScreenCanvas(*parent)) : Vec2{};
}

Vec2 SizeOf(const RectTransform& r, bool screen) {
    if (screen)
        return {kScreenWidth, kScreenHeight};
    const Vec2 p = ParentSizeOf(r, false);
    return {p.x * (r.AnchorMax().x - r.AnchorMin().x) + r.SizeDelta().x,
            p.y * (r.AnchorMax().y - r.AnchorMin().y) + r.SizeDelta().y};
}

Rect LocalRectOf(const RectTransform& r, bool screen) {
    const Vec2 s = SizeOf(r, screen);
    if (screen)
        return {0, 0, s.x, s.y};
    return {-r.Pivot().x * s.x, -r.Pivot().y * s.y, s.x, s.y};
}

} // namespace

Vec2 RectTransform::ParentSize() const {
    return ParentSizeOf(*this, IsScreenCanvas(*this));
}

Vec2 RectTransform::Size() const {
    return SizeOf(*this, IsScreenCanvas(*this));
}

Rect RectTransform::LocalRect() const {
    return LocalRectOf(*this, IsScreenCanvas(*this));
}

Vec2 RectTransform::AnchorReference() const {
    return AnchorReference(IsScreenCanvas(*this));
}

Vec2 RectTransform::AnchorReference(bool screen) const {
    if (IsDestroyed() || screen)
        return {};
    const RectTransform* parent = ParentRect(*this);
    if (!parent)
        return {};
    Rect pr = LocalRectOf(*parent, IsScreenCanvas(*parent));
    return {pr.x + pr.width * Lerp(_anchorMin.x, _anchorMax.x, _pivot.x),
            pr.y + pr.height * Lerp(_anchorMin.y, _anchorMax.y, _pivot.y)};
}

void RectTransform::Adopt() {
    if (IsDestroyed())
        return;
    Vec3 local = Owner().GetTransform().LocalPosition();
    if (local.x != _written.x || local.y != _written.y) {
        Vec2 ref = AnchorReference();
        _anchoredPosition = {local.x - ref.x, local.y - ref.y};
        _written = {local.x, local.y};
    }
}

void RectTransform::Apply() {
    if (IsDestroyed())
        return;
    const bool screen = IsScreenCanvas(*this);
    Vec2 ref = AnchorReference(screen);
    Vec2 at = screen ? Vec2{} : _anchoredPosition;
    Transform& t = Owner().GetTransform();
    Vec3 local = t.LocalPosition();
    local.x = ref.x + at.x;
    local.y = ref.y + at.y;
    t.SetLocalPosition(local);
    _written = {local.x, local.y};
}

void RectTransform::Sync() {
    Adopt();
    Apply();
}

void RectTransform::Awake() {
    Transform& t = Owner().GetTransform();
    if (Owner().GetComponent<RectTransform>() == this && !t.Listener()) {
        t.SetListener(this);
        _layout.hearsParent = true;
    }
    _layout.watching = true;
    Sync();
    if (UiSystem* ui = UiSystem::Current(); ui && Owner().ChildCount() > 0)
        ui->TreeChanged(); // a rectangle above others: the groups they rise through may change
    MarkLayout();
}

void RectTransform::OnDestroy() {
    _layout.watching = false;
    Transform& t = Owner().GetTransform();
    if (t.Listener() == this)
        t.SetListener(nullptr);
    _layout.hearsParent = false;
}

std::unique_ptr<Component> RectTransform::Clone() const {
    std::unique_ptr<Component> copy = CloneAs(*this);
    static_cast<RectTransform&>(*copy)._layout = LayoutState{};
    return copy;
}

// Hidden with a current layout and shown again where no group arranges it: what the last layout wrote still
// holds, so nothing is laid out (anything a layout reads that changes in between marks it, which clears
// hiddenClean; a layout pass that reaches it hidden clears it too).
//
// Once a hide or show changed nothing, the hides and shows after it change nothing either, as long as nothing
// marks this rect, no layout pass reaches it hidden, its parent stays and no group or whole relayout comes
// (those end its dormancy): it goes dormant, and its object's activation passes it by.
void RectTransform::OnEnable() {
    const UiSystem* ui = UiSystem::Current();
    if (_layout.hiddenClean && ui && !ParentArranges()) {
        _layout.hiddenClean = false;
        DormantIfPlain();
        return;
    }
    MarkLayout();
    if (!ui && !ParentArranges())
        DormantIfPlain(); // nothing lays out: the mark was only the flag
}

void RectTransform::OnDisable() {
    const UiSystem* ui = UiSystem::Current();
    _layout.hiddenClean =
        _layout.watching && ui && !_layout.queued && _layout.coveredRound != ui->_round && !ui->_full;
    MarkParentLayout();
    if ((_layout.hiddenClean || !ui) && !IsDestroyed() && !ParentArranges())
        DormantIfPlain();
}

void RectTransform::DormantIfPlain() {
    if (_layout.watching && _layout.hearsParent) // a move to another parent must reach it
        GoDormant();
}

void RectTransform::StaleWhileHidden() {
    RouseFromDormancy();
    _layout.hiddenClean = false;
}

namespace {
// Moves on whenever a layout group or scroll view is switched on or off (also added or going with its
// object): what ParentArranges remembers holds while it stays. A group enabled on an inactive object is
// switched on (and counted) before any child of it is shown.
constinit thread_local std::uint64_t t_arrangers = 0;
} // namespace

bool RectTransform::ParentArranges() {
    const GameObject* parent = IsDestroyed() ? nullptr : Owner().Parent();
    if (!parent)
        return false;
    // Hearing its object's parent changes (OnParentChanged forgets the answer), the parent's address is
    // enough and the parent itself is not read.
    if (_layout.groupVersion != t_arrangers || _layout.groupParent != parent ||
        (!_layout.hearsParent && _layout.groupParentId != parent->Id())) {
        _layout.groupVersion = t_arrangers;
        _layout.groupParent = parent;
        _layout.groupParentId = parent->Id();
        _layout.parentArranges = false;
        for (const auto& c : parent->Components())
            if (c->Enabled() && ComponentCast<const LayoutGroup>(c.get()))
                _layout.parentArranges = true;
    }
    return _layout.parentArranges;
}

void RectTransform::MarkLayout() {
    RouseFromDormancy();
    _layout.hiddenClean = false;
    if (!_layout.watching || _layout.queued)
        return;
    UiSystem* ui = UiSystem::Current();
    if (!ui || ui->_layingOut)
        return;
    // Inside a subtree that waits already (a page shown whole): laid out with it.
    if (const GameObject* parent = Owner().Parent()) {
        if (const RectTransform* above = parent->GetComponent<RectTransform>()) {
            if (above->_layout.queued || above->_layout.coveredRound == ui->_round) {
                _layout.coveredRound = ui->_round;
                return;
            }
        }
    }
    ui->QueueLayout(*this);
}

void RectTransform::MarkArrangerToggled(const Component& component) {
    ++t_arrangers;
    ComponentHooks::EndDormancy(); // a dormant rect may be arranged now
    if (UiSystem* ui = UiSystem::Current())
        ui->TreeChanged();
    MarkLayoutOf(component);
}

void RectTransform::MarkLayoutOf(const Component& component) {
    if (component.IsDestroyed())
        return;
    if (RectTransform* rect = component.Owner().GetComponent<RectTransform>())
        rect->MarkLayout();
}

// A child leaving changes only its parent's group, when there is one: the group closes the gap. Without a
// group, nothing of the parent's layout depends on its children.
void RectTransform::MarkGroupOf(GameObject* parent) {
    if (!parent || parent->IsDestroyed() || !parent->ActiveInHierarchy())
        return;
    for (const auto& c : parent->Components()) {
        if (c->Enabled() && ComponentCast<const LayoutGroup>(c.get())) {
            if (RectTransform* rect = parent->GetComponent<RectTransform>())
                rect->MarkLayout();
            return;
        }
    }
}

// Leaving a parent changes the parent's group (it closes the gap), whatever becomes of this object.
void RectTransform::MarkParentLayout() {
    if (!_layout.watching)
        return; // (this object may be flagged destroyed already)
    if (!IsDestroyed() && !ParentArranges())
        return;
    MarkGroupOf(Owner().Parent());
}

void RectTransform::OnParentChanged(GameObject* oldParent) {
    _layout.groupVersion = UINT64_MAX;
    MarkGroupOf(oldParent);
    MarkLayout();
}

Vec2 RectTransform::AnchoredPosition() const {
    if (!IsDestroyed()) {
        Vec3 local = Owner().GetTransform().LocalPosition();
        if (local.x != _written.x || local.y != _written.y) {
            Vec2 ref = AnchorReference();
            return {local.x - ref.x, local.y - ref.y};
        }
    }
    return _anchoredPosition;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Adopt();
    _anchorMin = min;
    _anchorMax = max;
    Apply();
    MarkLayout();
}

void RectTransform::SetPivot(Vec2 pivot) {
    Adopt();
    _pivot = pivot;
    Apply();
    MarkLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    _anchoredPosition = position;
    Apply();
    MarkLayout();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    Adopt();
    _sizeDelta = sizeDelta;
    Apply();
    MarkLayout();
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 p = ParentSize();
    SetSizeDelta(
        {size.x - p.x * (_anchorMax.x - _anchorMin.x), size.y - p.y * (_anchorMax.y - _anchorMin.y)});
}

Vec2 RectTransform::OffsetMin() const {
    Vec2 a = AnchoredPosition();
    return {a.x - _sizeDelta.x * _pivot.x, a.y - _sizeDelta.y * _pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
    Vec2 a = AnchoredPosition();
    return {a.x + _sizeDelta.x * (1 - _pivot.x), a.y + _sizeDelta.y * (1 - _pivot.y)};
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    Adopt();
    _sizeDelta = {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    _anchoredPosition = {offsetMin.x + _sizeDelta.x * _pivot.x, offsetMin.y + _sizeDelta.y * _pivot.y};
    Apply();
    MarkLayout();
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    Rect r = LocalRect();
    const Transform& t = Owner().GetTransform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.YMax(), 0}),
            t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.y, 0})};
}

bool RectTransform::ContainsWorld(Vec3 world) const {
    Vec3 local = Owner().GetTransform().InverseTransformPoint(world);
    return LocalRect().Contains({local.x, local.y});
}

} // namespace engine
