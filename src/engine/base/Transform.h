#pragma once

#include "engine/base/Vec.h"

#include <cstdint>

namespace engine {

class GameObject;

// Told of changes to one object's placement, for an engine module that keeps state derived from it (the UI
// layout marks what it must lay out again): its local values were set, its parent changed (oldParent: the
// one before, alive), or Destroy flagged it (its hooks come at the end of the frame).
class ITransformListener {
public:
    virtual void OnLocalChanged() = 0;
    virtual void OnParentChanged(GameObject* oldParent) = 0;
    virtual void OnDestroyFlagged() = 0;

protected:
    ~ITransformListener() = default;
};

// Position, rotation and scale of an object relative to its parent. World values compose parents as a
// 2D affine map in x and y (scale, then rotation about z, then translation); world z = parent z + local z
// times the parent's z-scale. Only the z Euler angle rotates anything; x and y angles are kept as data.
// Inverse maps treat a 0 scale as giving 0 in that axis (never NaN or inf).
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    ~Transform() {
        if (_mirror)
            ReleaseMirror(_mirror);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // A copy of the local values and of the object's layer, in one table of this thread, for a module that
    // reads many transforms every frame (the trigger pass): it reads the table instead of objects spread
    // about the heap. Every setter keeps the copy; the slot lives as long as the transform. Slot 0: none.
    struct Mirror {
        // A move writes the position and reads the two words after it (one line of the row).
        Vec3 position{};
        // Counts the object's life changes (NoteLifeChange) and the slot's release: a reader that kept a
        // count reads the object again once it moved on. Never reset, so a slot that passes to another
        // transform never looks unchanged to a reader of the one before.
        std::uint32_t lifeNotes = 0;
        // Left out of a chain by a reader because it was at the identity: leaving it, or changing parent,
        // counts a skip break (SkipBreaks), after which the reader links its chains again.
        bool skipped = false;
        Vec3 scale{1, 1, 1};
        float cosZ = 1, sinZ = 0, eulerZ = 0;
        int layer = 0;
        // The parent transform's slot, linked by the reader (0: none); kUnlinked once the object's parent
        // changed, until the reader links it again.
        std::uint32_t parent = 0;
    };
    static constexpr std::uint32_t kUnlinked = 0xFFFFFFFFu;
    // At the origin, unrotated, scale 1 (a folder object): its map leaves a point and a scale as they are.
    static bool AtIdentity(const Mirror& m) {
        return m.position.x == 0 && m.position.y == 0 && m.position.z == 0 && m.scale.x == 1 &&
               m.scale.y == 1 && m.scale.z == 1 && m.cosZ == 1 && m.sinZ == 0;
    }
    // Marks a slot left out of a chain (it must be at the identity).
    static void SkipMirror(std::uint32_t slot) { s_mirrorTable[slot].skipped = true; }
    // Counts, on this thread, the slots left out of a chain that left the identity or changed parent.
    static std::uint64_t SkipBreaks() { return s_skipBreaks; }
    // This transform's slot, given and filled on first use.
    std::uint32_t KeepMirror() const;
    static const Mirror& MirrorAt(std::uint32_t slot) { return s_mirrorTable[slot]; }
    static void LinkMirror(std::uint32_t slot, std::uint32_t parentSlot) {
        s_mirrorTable[slot].parent = parentSlot;
    }
    // WorldPointAndScale read from the slots, up the linked parents: the same values (a parent at the
    // identity is skipped, which can only change the sign of a zero). False, with nothing written, when a
    // slot on the way is unlinked (its object changed parent since the chain was linked).
    // Most shapes' chains hold one or two slots (the parents above are folders at the identity): those are
    // read inline. A linked parent that has come to the identity since is applied (which can only change
    // the sign of a zero).
    static bool MirrorPointAndScale(std::uint32_t slot, Vec3 local, Vec3& point, Vec3& lossyScale) {
        const Mirror& m = s_mirrorTable[slot];
        Vec3 p = Apply(m.position, m.scale, m.cosZ, m.sinZ, local);
        Vec3 s = m.scale;
        if (m.parent != 0) {
            if (m.parent == kUnlinked)
                return false;
            const Mirror& q = s_mirrorTable[m.parent];
            if (q.parent != 0)
                return MirrorChainPointAndScale(slot, local, point, lossyScale);
            p = Apply(q.position, q.scale, q.cosZ, q.sinZ, p);
            s = {s.x * q.scale.x, s.y * q.scale.y, s.z * q.scale.z};
        }
        point = p;
        lossyScale = s;
        return true;
    }
    // Told by the object when it leaves the hierarchy's active state, is flagged destroyed or starts a new
    // pool life: what a reader of the mirror kept of the object may no longer hold.
    void NoteLifeChange() {
        if (_mirror)
            ++s_mirrorTable[_mirror].lifeNotes;
    }
    // Told by the object when its layer changes.
    void NoteLayer(int layer) {
        if (_mirror)
            s_mirrorTable[_mirror].layer = layer;
        NoteMove();
    }

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 local) {
        _localPosition = local;
        if (_mirror)
            MirrorPosition();
        NoteMove();
        NoteLocalChange();
    }
    Vec3 LocalEuler() const { return _localEuler; }
    void SetLocalEuler(Vec3 degrees) {
        _localEuler = degrees;
        CacheRotation();
        if (_mirror)
            WriteMirror();
        NoteMove();
        NoteLocalChange();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale) {
        _localScale = scale;
        if (_mirror)
            WriteMirror();
        NoteMove();
        NoteLocalChange();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    // World rotation about z in degrees (the sum of the chain's z angles).
    float RotationZ() const;
    void SetRotationZ(float worldDegrees);
    // The product of the chain's scales per axis, ignoring rotation.
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const; // this object's local space -> world
    // TransformPoint(local) and LossyScale() in one walk up the parents.
    void WorldPointAndScale(Vec3 local, Vec3& point, Vec3& lossyScale) const;
    Vec3 InverseTransformPoint(Vec3 world) const; // world -> this object's local space

    GameObject& Owner() const { return _owner; }

    // Counts, on this thread, the changes that can move or reshape a trigger shape: local transforms,
    // parents, layers, shape sizes and offsets, shapes joining or leaving. A cache of world shapes compares
    // it.
    static std::uint64_t MoveCount() { return s_moves; }
    static void NoteMove() { ++s_moves; }
    // Counts, on this thread, the parent changes of any object (a cache of which canvas holds which compares
    // it).
    static std::uint64_t ParentChangeCount() { return s_parentChanges; }

    // One listener per transform (nullptr: none); it must outlive its registration (a component of the same
    // object clears it when it goes). Not copied by cloning.
    void SetListener(ITransformListener* listener) { _listener = listener; }
    ITransformListener* Listener() const { return _listener; }

private:
    friend class GameObject;
    friend class Scene;
    // Copies local values (used by cloning).
    void CopyLocalFrom(const Transform& other);
    // The cosine and sine of the z angle, kept with it: world maps are composed every frame.
    void CacheRotation();
    Vec3 ApplyLocal(Vec3 p) const;   // child space -> this object's parent space
    Vec3 InverseLocal(Vec3 p) const; // parent space -> child space
    // Told by the object when its parent changes: the chains through its slot must be linked again.
    void NoteParentChange() {
        ++s_parentChanges;
        if (_mirror) {
            Mirror& m = s_mirrorTable[_mirror];
            m.parent = kUnlinked;
            if (m.skipped) {
                m.skipped = false;
                ++s_skipBreaks;
            }
        }
    }
    void NoteLocalChange() {
        if (_listener)
            _listener->OnLocalChanged();
    }
    void WriteMirror() const {
        Mirror& m = s_mirrorTable[_mirror];
        m.position = _localPosition;
        m.scale = _localScale;
        m.cosZ = _cosZ;
        m.sinZ = _sinZ;
        m.eulerZ = _localEuler.z;
        NoteSkipped(m);
    }
    void MirrorPosition() const {
        Mirror& m = s_mirrorTable[_mirror];
        m.position = _localPosition;
        NoteSkipped(m);
    }
    static void NoteSkipped(Mirror& m) {
        if (m.skipped && !AtIdentity(m)) {
            m.skipped = false;
            ++s_skipBreaks;
        }
    }
    static void ReleaseMirror(std::uint32_t slot);
    // MirrorPointAndScale up a chain of more than two slots (or an unlinked one).
    static bool MirrorChainPointAndScale(std::uint32_t slot, Vec3 local, Vec3& point, Vec3& lossyScale);
    // One level's map (scale, rotate about z, translate) applied to a point in its child space.
    static Vec3 Apply(Vec3 position, Vec3 scale, float cosZ, float sinZ, Vec3 p) {
        const float x = p.x * scale.x, y = p.y * scale.y;
        return {position.x + (x * cosZ - y * sinZ), position.y + (x * sinZ + y * cosZ),
                position.z + p.z * scale.z};
    }

    GameObject& _owner;
    // A move reads the position, its mirror slot and the listener: one line.
    Vec3 _localPosition{};
    mutable std::uint32_t _mirror = 0; // given by a const reader: the values are not changed
    ITransformListener* _listener = nullptr;
    Vec3 _localEuler{};
    Vec3 _localScale{1, 1, 1};
    float _cosZ = 1, _sinZ = 0;
    static inline thread_local Mirror* s_mirrorTable = nullptr;
    static inline thread_local std::uint64_t s_moves = 0;
    static inline thread_local std::uint64_t s_parentChanges = 0;
    static inline thread_local std::uint64_t s_skipBreaks = 0;
};

} // namespace engine
