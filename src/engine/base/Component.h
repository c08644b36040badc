#pragma once

#include "engine/base/CopyBlock.h"
#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// The readable name of a type ("Timer", "engine::Text"), for log lines.
std::string TypeNameOf(const std::type_info& type);

class GameObject;
class Collider;
class Component;
class Engine;
class ReferenceMap;

namespace detail {
// Numbers the component classes (most derived types) from 1 in the order they are first seen on this
// process: a type check compares two numbers instead of two type names. 0 once the numbers run out (the
// checks then fall back to dynamic_cast).
std::uint16_t ComponentTypeNumber(const std::type_info& type);
template <class T> std::uint16_t TypeNumberOf() {
    static const std::uint16_t number = ComponentTypeNumber(typeid(T));
    return number;
}
// Where a component's T part lies from its Component part, by the component's type number: each (type, T)
// costs one dynamic_cast per thread, every later check an indexed read. The offset is the same for every
// object of one most derived type.
inline constexpr std::int32_t kCastUnknown = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kCastNone = kCastUnknown + 1;
template <class T> std::vector<std::int32_t>& CastOffsets() {
    thread_local std::vector<std::int32_t> offsets;
    return offsets;
}
template <class T> T* CastFirstTime(Component* c, std::uint16_t number);
// `number` is the component's class number (not 0).
template <class T> T* CastByNumber(Component* c, std::uint16_t number) {
    const std::vector<std::int32_t>& offsets = CastOffsets<T>();
    if (number < offsets.size()) {
        const std::int32_t offset = offsets[number];
        if (offset == kCastNone)
            return nullptr;
        if (offset != kCastUnknown)
            return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
    return CastFirstTime<T>(c, number);
}
} // namespace detail

// A behaviour attached to one GameObject. Hooks are called by the engine on the frame thread; an exception
// escaping a hook is caught, logged ("Update of Timer on 'Game': what") and the frame goes on.
// Constructors must not touch Owner(): do set-up in Awake.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;
    // The global forms; delete passes over a clone placed in the running copy's block and dropped before the
    // copy took it (a Clone that threw after CloneAs): its room stays with the block.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, std::align_val_t alignment) noexcept;

    GameObject& Owner() const { return *_owner; }
    // Throws std::logic_error for a component of a template store (its scene has no engine).
    Engine& GetEngine() const { return _engine ? *_engine : EngineOfOwner(); }
    bool Enabled() const { return _enabled; }
    // Runs OnEnable/OnDisable when the change matters (the object is active in hierarchy).
    void SetEnabled(bool enabled);
    // Enabled, on an object active in hierarchy, not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const;

    // Ends when the object is destroyed or its pool life moves on: for owner-bound subscriptions and posts.
    Lifetime Life() const;
    template <class T> Handle<T> Self() { return Handle<T>(static_cast<T*>(this)); }
    // Stale once this spawn of a pooled object is over (see LifeHandle).
    template <class T> LifeHandle<T> LifeSelf() { return LifeHandle<T>(static_cast<T*>(this)); }

    // Lower runs earlier among Update hooks; ties keep creation order. Read once, when the component starts.
    virtual int UpdateOrder() const { return 0; }
    // The type's name for log lines ("Timer", "engine::Text").
    virtual std::string TypeName() const;

    // Deep copy for Instantiate of a live object. The default refuses (throws std::logic_error);
    // a copyable component returns CloneAs(*this).
    virtual std::unique_ptr<Component> Clone() const;
    // After a whole tree was copied: point references into the copied subtree at the copy.
    virtual void RemapReferences(const ReferenceMap& map) { (void)map; }

    // Creation number, increasing over the process; orders Start and Update ties.
    std::uint64_t CreationNumber() const { return _creation; }
    // The number of the component's class (detail::TypeNumberOf), given when it is attached (0 before).
    std::uint16_t TypeNumber() const { return _typeNumber; }
    // Dormant (GoDormant): its object's activation changes pass it by.
    bool Dormant() const { return _dormant; }

protected:
    // Copies only the enabled flag: a clone gets its own owner and lifecycle.
    Component(const Component& other) : _enabled(other._enabled) {}

    virtual void Awake() {}
    // The defaults of OnEnable and OnDisable mark the component as one that need not be called for them
    // again (the enable state is still tracked); overrides do not call them.
    virtual void OnEnable();
    virtual void Start() {}
    // The default marks the component as one that never updates: the walk stops visiting it. An override
    // does not call it.
    virtual void Update();
    virtual void OnDisable();
    virtual void OnDestroy() {}
    // The defaults mark the component as one that does not hear contacts: the trigger pass stops calling
    // it for them. Overrides do not call these.
    virtual void OnTriggerEnter(Collider& other) {
        (void)other;
        _hearsEnter = false;
    }
    virtual void OnTriggerExit(Collider& other) {
        (void)other;
        _hearsExit = false;
    }
    // Per spawn of a pooled copy: after the pool's get action (the new generation's Life() is alive), and
    // before its release action. Per-spawn bindings go here; Awake and Start run once per object. The
    // defaults mark the component as one the pool need not tell again; overrides do not call them.
    virtual void OnTakenFromPool() { _hearsPoolGet = false; }
    virtual void OnReturnedToPool() { _hearsPoolReturn = false; }

    // For a component whose OnEnable and OnDisable, as things stand, change nothing: until it calls
    // RouseFromDormancy, its object's activation changes skip it without reading it (a shown figure costs its
    // object a bit, not a visit). Whatever else calls those hooks (SetEnabled, the destroy flush) rouses it
    // first, and ComponentHooks::EndDormancy rouses every dormant component; a roused component's enable
    // state is caught up as if its hooks had run meanwhile. Only for a component that has started, does not
    // update and is among its object's first 32; otherwise nothing changes.
    void GoDormant();
    void RouseFromDormancy();

    // During Instantiate the copy lies in the copied tree's block (Scene::Instantiate), else on the heap.
    template <class T> static std::unique_ptr<Component> CloneAs(const T& self) {
        const std::uint16_t number = detail::TypeNumberOf<T>();
        detail::NoteComponentCopySize(number, sizeof(T));
        void* room = nullptr;
        if constexpr (alignof(T) <= detail::CopyBlock::kPartAlign)
            if (detail::CopyBlock* block = detail::CopyBlock::Current())
                room = block->Take(sizeof(T));
        T* copy = room ? ::new (room) T(self) : new T(self);
        copy->_typeNumber = number; // its exact type: no look-up when attached
        return std::unique_ptr<Component>(copy);
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentHooks;
    friend struct ComponentDelete;

    Engine& EngineOfOwner() const; // without an engine: the owner's scene says why

    GameObject* _owner = nullptr;
    Engine* _engine = nullptr; // the owner's scene's, kept when attached (asked for in most updates)
    std::uint64_t _creation = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _parked = false;         // not started and inactive at a Start pass: waits for its OnEnable
    bool _enabledCalled = false;  // OnEnable ran and no OnDisable since
    bool _updates = true;         // false once the default Update ran
    bool _hearsEnter = true;      // false once the default OnTriggerEnter ran
    bool _hearsExit = true;       // and OnTriggerExit
    bool _hearsEnable = true;     // false once the default OnEnable ran
    bool _hearsDisable = true;    // and OnDisable
    bool _hearsPoolGet = true;    // false once the default OnTakenFromPool ran
    bool _hearsPoolReturn = true; // and OnReturnedToPool
    int _updateOrder = 0;         // UpdateOrder() when it started
    // The update walk during which its active-and-enabled state first changed, and that state before then.
    std::uint32_t _walkStamp = 0;
    bool _eligibleAtWalk = false;
    bool _dormant = false;         // GoDormant: its object's activation passes it by
    std::uint16_t _typeNumber = 0; // detail::TypeNumberOf its class, from its attaching on
};

namespace detail {
// The non-null component `c`, whose class number is `number` (0: unknown), as a T or null: a final class by
// its number, a base class or interface by the learnt offsets, dynamic_cast when the number is unknown.
template <class T> T* CastAsNumbered(Component* c, std::uint16_t number) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            const std::uint16_t wanted = TypeNumberOf<std::remove_cv_t<T>>();
            if (number != 0 && wanted != 0)
                return number == wanted ? static_cast<T*>(c) : nullptr;
        } else if (number != 0) {
            return CastByNumber<T>(c, number);
        }
        return dynamic_cast<T*>(c);
    }
}
} // namespace detail

// The component as a T (a class or an interface), or null: dynamic_cast's answer, without its cost after the
// first check of each class.
template <class T> T* ComponentCast(Component* c) {
    return c ? detail::CastAsNumbered<T>(c, c->TypeNumber()) : nullptr;
}
template <class T> const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

namespace detail {
template <class T> T* CastFirstTime(Component* c, std::uint16_t number) {
    T* t = dynamic_cast<T*>(c);
    std::vector<std::int32_t>& offsets = CastOffsets<T>();
    if (offsets.size() <= number)
        offsets.resize(number + 1, kCastUnknown);
    offsets[number] =
        t ? static_cast<std::int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c))
          : kCastNone;
    return t;
}
} // namespace detail

// Calls hooks with the engine's exception isolation; for the engine and engine modules (triggers, UI).
class ComponentHooks {
public:
    static void Awake(Component& c);
    static void Start(Component& c);
    static void Update(Component& c);
    static void OnEnable(Component& c);
    static void OnDisable(Component& c);
    static void OnDestroy(Component& c);
    static void OnTriggerEnter(Component& c, Collider& other);
    static void OnTriggerExit(Component& c, Collider& other);
    static void OnTakenFromPool(Component& c);
    static void OnReturnedToPool(Component& c);
    static bool Started(const Component& c) { return c._started; }
    // Ends the dormancy of every component (GoDormant): for a change that may give their hooks work again
    // (a layout group switched, the whole layout invalidated). They are caught up lazily, object by object.
    static void EndDormancy() { ++t_dormancyEpoch; }
    static std::uint32_t DormancyEpoch() { return t_dormancyEpoch; }
    // False once the component's default contact hook ran: calling it again would do nothing.
    static bool HearsEnter(const Component& c) { return c._hearsEnter; }
    static bool HearsExit(const Component& c) { return c._hearsExit; }

private:
    friend class Component;
    friend class GameObject;
    // Once only defaults are left (started, no Update, no OnEnable/OnDisable), activation stops asking it.
    static void NoteIfSettled(const Component& c);
    // Ends its dormancy: the enable state becomes what its hooks would have left (the object as it is now; a
    // destroyed one as it was before its destruction).
    static void Lull(Component& c);
    static void Rouse(Component& c);
    static void CatchUp(Component& c);
    static inline constinit thread_local std::uint32_t t_dormancyEpoch = 0;
};

} // namespace engine
