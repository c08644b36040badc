#pragma once

#include "engine/base/Component.h"
#include "engine/base/Transform.h"
#include "engine/base/Vec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Physics2D;
struct Shape;

// A trigger shape on an object (there are no forces or bodies). Its tag and layer are the object's; it takes
// part in the trigger pass while enabled, on an object active in hierarchy and not destroyed. The world size
// follows the object's world scale; shapes on rotated objects are not supported. The enter and exit callbacks
// go to the enabled components of its object and of the object's parents (Component::OnTriggerEnter/Exit).
class Collider : public Component {
public:
    ~Collider() override;
    Collider& operator=(const Collider&) = delete;

    // Local offset of the shape's centre from the object, scaled (and moved) with the object.
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset) {
        _offset = offset;
        Transform::NoteMove();
        Reshaped();
    }

    // A fast mover: the pass tests its circle along the way it went since the previous pass (a capsule from
    // where it was to where it is), so it meets what it passed in between. The way starts over when it
    // stops taking part or starts a new pool life; boxes are not swept.
    bool Swept() const { return _swept; }
    void SetSwept(bool swept) {
        _swept = swept;
        Reshaped();
    }

    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    int Layer() const;

    // Enabled, on an object active in hierarchy, not destroyed.
    bool Participates() const;
    // The shape in world space now. False when it overlaps nothing (zero or negative size, non-finite
    // values).
    bool WorldShape(Shape& out) const;
    // The world point lies inside or on the edge of the shape (the shape's participation is not checked).
    bool OverlapPoint(Vec2 point) const;

protected:
    Collider() = default;
    // A copy starts unregistered: it joins the pass at its own Awake.
    Collider(const Collider& other) : Component(other), _offset(other._offset), _swept(other._swept) {}

    // Fills the kind and size of `out` for a world centre and the object's lossy scale; false for a shape
    // that overlaps nothing.
    virtual bool BuildShape(Shape& out, Vec2 centre, Vec3 lossyScale) const = 0;

    // Tells the pass that the shape's settings changed (the pass keeps a copy of them).
    void Reshaped();

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics2D;

    Vec2 _offset;
    Physics2D* _physics = nullptr;
    std::uint32_t _session = 0; // bumped whenever it stops taking part: ends its contacts
    std::uint32_t _record = 0;  // its record's index in the pass, while registered
    bool _flushed = false;      // its contacts were ended in the destroy flush
    bool _swept = false;
};

} // namespace engine
