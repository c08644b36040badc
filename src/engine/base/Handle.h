#pragma once

#include "engine/base/Lifetime.h"

#include <cstdint>
#include <type_traits>

namespace engine {

using ObjectId = std::uint32_t;
class GameObject;
class Component;

namespace detail {
// The existence token of an object (a component's is its object's): ends when Destroy flags it.
Lifetime ExistenceOf(const GameObject& object);
Lifetime ExistenceOf(const Component& component);
Lifetime PoolLifeOf(const GameObject& object);
Lifetime PoolLifeOf(const Component& component);
ObjectId IdOf(const GameObject& object);
ObjectId IdOf(const Component& component);
} // namespace detail

// A weak reference to a scene object or component: Get() is null once the target is destroyed
// (from the Destroy call on, not only after the memory is freed). Keep these across frames, never raw
// pointers.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(T* target) { // NOLINT: implicit from a pointer reads naturally at call sites
        if (target) {
            _target = target;
            _life = detail::ExistenceOf(*target);
            _id = detail::IdOf(*target);
        }
    }
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : _target(other._target), _life(other._life), _id(other._id) {}

    T* Get() const { return _target && _life.Alive() ? _target : nullptr; }
    T* operator->() const { return Get(); }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    // The id of the object it was taken from (0 for an empty handle); stays readable after destruction.
    ObjectId Id() const { return _id; }
    // The raw target for identity comparison only (never dereference: it may be freed).
    const void* Key() const { return _target; }
    void Reset() { *this = Handle(); }

private:
    template <class U> friend class Handle;
    T* _target = nullptr;
    Lifetime _life = Lifetime::Ended();
    ObjectId _id = 0;
};

// Like Handle, but also stale once the object's pool life has moved on (released to or taken from its pool).
template <class T> class LifeHandle {
public:
    LifeHandle() = default;
    LifeHandle(T* target) {
        if (target) {
            _target = target;
            _life = detail::PoolLifeOf(*target);
            _id = detail::IdOf(*target);
        }
    }
    LifeHandle(T& target) : LifeHandle(&target) {}

    T* Get() const { return _target && _life.Alive() ? _target : nullptr; }
    T* operator->() const { return Get(); }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    ObjectId Id() const { return _id; }
    const void* Key() const { return _target; }
    void Reset() { *this = LifeHandle(); }

private:
    T* _target = nullptr;
    Lifetime _life = Lifetime::Ended();
    ObjectId _id = 0;
};

} // namespace engine
