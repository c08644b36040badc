/*
 * Composes an object's local position, z rotation and scale with those of its parents, walking up
 * the owner chain on each call, as no world value is stored. Setters turn a world value into a
 * local one first, then bring what is derived from it up to date. The thread's mirror table holds
 * copies of the local values by slot: KeepMirror gives a slot and fills it, later writes go to the
 * same row, and ReleaseMirror hands it on for reuse.
 */
#include "engine/base/Transform.h"

#include "engine/base/GameObject.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

float SafeInverse(float s) {
    return s == 0.0f ? 0.0f : 1.0f / s;
}

// The mirror table of this thread and its free slots; slot 0 is never given. Marked gone when the thread's
// statics go, so a transform freed later releases nothing.
struct MirrorStore {
    std::vector<Transform::Mirror> table{1};
    std::vector<std::uint32_t> free;
    bool* gone = nullptr;
    ~MirrorStore() {
        if (gone)
            *gone = true;
    }
};
// Kept outside the store as a plain bool without a destructor, so it can still be read once the
// store itself is destroyed.
thread_local bool t_mirrorsGone = false;

MirrorStore& Mirrors() {
    thread_local MirrorStore store;
    store.gone = &t_mirrorsGone;
    return store;
}

} // namespace

// Every call, not just the first, sets the parent link to 0 and clears the skip mark, so a reader
// must link the slot again afterwards.
std::uint32_t Transform::KeepMirror() const {
    if (!_mirror) {
        MirrorStore& store = Mirrors();
        if (!store.free.empty()) {
            _mirror = store.free.back();
            store.free.pop_back();
        } else {
            _mirror = static_cast<std::uint32_t>(store.table.size());
            store.table.emplace_back();
        }
        // A row added above may have moved the table to new memory.
        s_mirrorTable = store.table.data();
    }
    WriteMirror();
    s_mirrorTable[_mirror].layer = _owner.Layer();
    s_mirrorTable[_mirror].parent = 0;
    s_mirrorTable[_mirror].skipped = false;
    return _mirror;
}

void Transform::ReleaseMirror(std::uint32_t slot) {
    if (t_mirrorsGone)
        return;
    MirrorStore& store = Mirrors();
    ++store.table[slot].lifeNotes;
    store.free.push_back(slot);
}

bool Transform::MirrorChainPointAndScale(std::uint32_t slot, Vec3 local, Vec3& point, Vec3& lossyScale) {
    const Mirror* m = &s_mirrorTable[slot];
    if (m->parent == kUnlinked)
        return false;
    Vec3 p = Apply(m->position, m->scale, m->cosZ, m->sinZ, local);
    Vec3 s = m->scale;
    while (m->parent) {
        m = &s_mirrorTable[m->parent];
        if (m->parent == kUnlinked)
            return false;
        // The walk still climbs here: m already is the parent, so the loop test reads its link
        // next.
        if (AtIdentity(*m))
            continue;
        p = Apply(m->position, m->scale, m->cosZ, m->sinZ, p);
        s = {s.x * m->scale.x, s.y * m->scale.y, s.z * m->scale.z};
    }
    point = p;
    lossyScale = s;
    return true;
}

// Must follow every change of the z angle. 0 degrees gives exactly 1 and 0, which AtIdentity
// needs; 360 leaves a sine slightly off 0.
void Transform::CacheRotation() {
    float rad = _localEuler.z * std::numbers::pi_v<float> / 180.0f;
    _cosZ = std::cos(rad);
    _sinZ = std::sin(rad);
}

// One level's local transform (scale, rotate about z, translate) applied to a point in its child space.
Vec3 Transform::ApplyLocal(Vec3 p) const {
    return Apply(_localPosition, _localScale, _cosZ, _sinZ, p);
}

Vec3 Transform::InverseLocal(Vec3 p) const {
    // The inverses first: so x and y are scaled together in one register; scaled one by one, they were
    // joined through the stack and the returned pair waited on those two stores.
    const float ix = SafeInverse(_localScale.x), iy = SafeInverse(_localScale.y),
                iz = SafeInverse(_localScale.z);
    // Undoes ApplyLocal in reverse order. With position (10, 0), 90 degrees and scale 2, the point
    // (10, 2) becomes (0, 2), then about (2, 0), then (1, 0).
    float dx = p.x - _localPosition.x, dy = p.y - _localPosition.y, dz = p.z - _localPosition.z;
    float x = dx * _cosZ + dy * _sinZ;
    float y = -dx * _sinZ + dy * _cosZ;
    return {x * ix, y * iy, dz * iz};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = ApplyLocal(local);
    for (const GameObject* parent = _owner.Parent(); parent; parent = parent->Parent())
        p = parent->GetTransform().ApplyLocal(p);
    return p;
}

void Transform::WorldPointAndScale(Vec3 local, Vec3& point, Vec3& lossyScale) const {
    Vec3 p = ApplyLocal(local);
    Vec3 s = _localScale;
    for (const GameObject* parent = _owner.Parent(); parent; parent = parent->Parent()) {
        const Transform& t = parent->GetTransform();
        p = t.ApplyLocal(p);
        s = {s.x * t._localScale.x, s.y * t._localScale.y, s.z * t._localScale.z};
    }
    point = p;
    lossyScale = s;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const GameObject* parent = _owner.Parent();
    // Recurses to the root first, so the world point comes down one level at a time.
    Vec3 inParent = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
    return InverseLocal(inParent);
}

Vec3 Transform::Position() const {
    const GameObject* parent = _owner.Parent();
    // The local position already lies in the parent's space, so the object's own scale and
    // rotation play no part.
    return parent ? parent->GetTransform().TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* parent = _owner.Parent();
    _localPosition = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
    if (_mirror)
        MirrorPosition();
    NoteMove();
    // The listener is told last, when value, mirror and count already agree.
    NoteLocalChange();
}

float Transform::RotationZ() const {
    float z = _localEuler.z;
    for (const GameObject* parent = _owner.Parent(); parent; parent = parent->Parent())
        z += parent->GetTransform()._localEuler.z;
    return z;
}

void Transform::SetRotationZ(float worldDegrees) {
    const GameObject* parent = _owner.Parent();
    // Angles are not wrapped: a parent sum of 30 and a world angle of 90 store 60.
    _localEuler.z = worldDegrees - (parent ? parent->GetTransform().RotationZ() : 0.0f);
    CacheRotation();
    if (_mirror)
        WriteMirror();
    NoteMove();
    NoteLocalChange();
}

Vec3 Transform::LossyScale() const {
    Vec3 s = _localScale;
    for (const GameObject* parent = _owner.Parent(); parent; parent = parent->Parent()) {
        Vec3 ps = parent->GetTransform()._localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

void Transform::CopyLocalFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localEuler = other._localEuler;
    _localScale = other._localScale;
    _cosZ = other._cosZ;
    _sinZ = other._sinZ;
    NoteMove();
    if (_mirror)
        WriteMirror();
}

} // namespace engine
