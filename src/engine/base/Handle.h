#pragma once

#include "engine/base/Lifetime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

using ObjectId = std::uint32_t;
class GameObject;
class Component;

// Who an object is in one of its pool lives: its id and its pool generation. Unlike a handle's address,
// it differs between the spawns of a pooled object (a hit-once set keyed by it forgets a released monster).
struct ObjectKey {
    ObjectId id = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectKey&) const = default;
};

namespace detail {
enum class HandleLife { Existence, Pool };

// What a handle keeps of its target: the plain token of its existence (ends when Destroy flags it; a
// component's is its object's) or of its pool life, and its key. One call per handle made; it writes the
// handle's own fields (no parts struct copied afterwards, which would read back stores still in flight).
void PartsOf(const GameObject& object, HandleLife life, LifeToken& token, ObjectKey& key);
void PartsOf(const Component& component, HandleLife life, LifeToken& token, ObjectKey& key);
} // namespace detail

// A weak reference to a scene object or component. Handle<T> is null once the target is destroyed (from the
// Destroy call on, not only after the memory is freed); LifeHandle<T> is also stale once the object's pool
// generation has moved on (released to or taken again from its pool). Keep these across frames, never raw
// pointers. Both convert from a handle of a derived type. A handle is plain data: copying one counts no
// references, a check reads one word of the engine's life table.
template <class T, detail::HandleLife L> class BasicHandle {
public:
    BasicHandle() = default;
    BasicHandle(T* target) { // NOLINT: implicit from a pointer reads naturally at call sites
        if (target) {
            _target = target;
            detail::PartsOf(*target, L, _life, _key);
        }
    }
    BasicHandle(T& target) : BasicHandle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    BasicHandle(const BasicHandle<U, L>& other)
        : _target(other._target), _life(other._life), _key(other._key) {}

    T* Get() const { return _life.Alive() ? _target : nullptr; }
    T* operator->() const { return Get(); }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    // The id of the object it was taken from (0 for an empty handle); stays readable after destruction.
    ObjectId Id() const { return _key.id; }
    // The object's id and the pool generation it had when the handle was taken; readable after destruction.
    ObjectKey Identity() const { return _key; }
    // The raw target for identity comparison only (never dereference: it may be freed). A pooled object
    // keeps its address across spawns: use Identity() to tell its spawns apart.
    const void* Key() const { return _target; }
    void Reset() { *this = BasicHandle(); }
    // Where the target's life word sits in the engine's life table (a fixed address), for fetching ahead.
    const void* LifeAddress() const { return &detail::LifeSlots::At(_life.slot); }

private:
    template <class U, detail::HandleLife> friend class BasicHandle;
    T* _target = nullptr;
    detail::LifeToken _life; // ended unless a target was given
    ObjectKey _key;
};

template <class T> using Handle = BasicHandle<T, detail::HandleLife::Existence>;
template <class T> using LifeHandle = BasicHandle<T, detail::HandleLife::Pool>;

} // namespace engine

template <> struct std::hash<engine::ObjectKey> {
    std::size_t operator()(const engine::ObjectKey& key) const noexcept {
        return std::hash<std::uint64_t>()((std::uint64_t(key.id) << 32) | key.generation);
    }
};
