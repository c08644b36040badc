#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Transform.h"
#include "engine/util/InlineVector.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

// Ends a component of an object's list: in place when it lies in its object's copy block (a copied tree's
// parts share one block, Scene::Instantiate), else by delete.
struct ComponentDelete {
    void operator()(Component* c) const noexcept;
};
using OwnedComponent = std::unique_ptr<Component, ComponentDelete>;

// A scene object: identity, tag, layer, activation, hierarchy, transform and components. Made and owned by
// a Scene (Scene::Create); never deleted directly: Destroy flags it (and its descendants) at once and the
// scene frees it at the end of the frame. Frame thread only.
class GameObject {
    struct Key {};

public:
    // Room inside the object for the usual counts: a bullet's components and its effect child, a radar and a
    // body below a unit. Longer lists move to the heap.
    static constexpr std::size_t kInlineComponents = 4;
    static constexpr std::size_t kInlineChildren = 2;
    using ComponentList = InlineVector<OwnedComponent, kInlineComponents>;
    using ChildList = InlineVector<GameObject*, kInlineChildren>;

    GameObject(Key, Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Increasing over the process, never reused.
    ObjectId Id() const { return _id; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) {
        _layer = layer;
        _transform.NoteLayer(layer);
    }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor (destroyed or not).
    bool ActiveSelfChain() const;
    // Active itself and every ancestor, and not destroyed.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Runs OnDisable (or OnEnable) on the objects whose hierarchy state changes, parents first; stops
    // their routines on deactivation. Setting the current value does nothing.
    void SetActive(bool active);
    // Asks the memory for the lines SetActive and the hooks' walk read of this object, for a caller about to
    // show or hide it.
    void PrefetchActivation() const {
        const char* at = reinterpret_cast<const char*>(this);
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 128);
        __builtin_prefetch(&_layer);
    }
    // The same for the object that was at `object` (a handle's Key: an address only, never read through).
    static void PrefetchActivationAt(const void* object) {
        if (object)
            static_cast<const GameObject*>(object)->PrefetchActivation();
    }

    bool IsDestroyed() const { return _destroyed; }
    // Asks the memory for the lines Destroy reads and writes of this object (flags, lives, children, the
    // transform's listener), for a caller about to destroy it. A hint: nothing is read.
    [[gnu::always_inline]] void PrefetchDestroy() const {
        const char* at = reinterpret_cast<const char*>(this);
        const char* transform = reinterpret_cast<const char*>(&_transform);
        __builtin_prefetch(at);
        __builtin_prefetch(&_activation);
        __builtin_prefetch(reinterpret_cast<const char*>(&_children + 1) - 1);
        __builtin_prefetch(transform);
        __builtin_prefetch(transform + sizeof(Transform) - 1);
    }
    // Flags this object and its descendants as destroyed now; freed at the end of the frame. Idempotent.
    void Destroy();

    // The pool generation: moved on by the pool at every release, and at the get of a copy handed out before.
    std::uint32_t PoolGeneration() const { return _poolLife.Generation(); }
    void BumpPoolGeneration() {
        _poolLife.Bump();
        _transform.NoteLifeChange();
    }
    // Ends at Destroy and when the pool generation moves on.
    Lifetime Life() const { return _poolLife.Token(); }
    // Ends at Destroy only.
    Lifetime Existence() const { return _existence.Token(); }
    // Ends at Destroy and whenever the object stops being active in hierarchy (tokens never revive).
    Lifetime ActiveLife() const {
        _activeLifeTaken = true;
        return _activation.Token();
    }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return _scene; }
    Engine& GetEngine() const;

    // Hierarchy. Destroyed children are skipped by every query.
    GameObject* Parent() const { return _parent; }
    // Appends to the new parent's children (nullptr: a root of the scene). keepWorld keeps the world
    // position, z rotation and lossy scale. Throws std::logic_error for a cycle, a destroyed or foreign
    // parent.
    void SetParent(GameObject* parent, bool keepWorld = true);
    int ChildCount() const;
    // Throws std::out_of_range when there is no such live child.
    GameObject& Child(int index) const;
    // "a/b/c" below this object by child names (first match at each step); nullptr when absent.
    GameObject* Find(std::string_view path) const;
    // Live children in order (a snapshot).
    std::vector<GameObject*> Children() const;
    // Appends the live children in order to `out` (no allocation once `out` has room).
    void AppendChildren(std::vector<GameObject*>& out) const;
    // The path from the scene root ("Canvas/Page/btn"), for error texts.
    std::string Path() const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    // Adds a component; runs its Awake at once (and OnEnable when active), unless the object is part of a
    // tree that is still being built (Instantiate runs the hooks once the whole tree exists).
    template <class T, class... A> T& AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        static_cast<Component&>(ref)._typeNumber = detail::TypeNumberOf<T>(); // exact: no look-up
        Attach(std::move(owned));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    // Type checks read the class numbers kept beside the first components (detail::TypeNumberOf), not the
    // components themselves; a base class or interface costs one dynamic_cast per class and thread.
    template <class T> T* GetComponent() const {
        const std::size_t count = _components.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* t = PartAs<T>(i))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        const std::size_t count = _components.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* t = PartAs<T>(i))
                found.push_back(t);
        return found;
    }
    // Self first, then descendants depth-first; skips inactive objects unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (_destroyed || (!includeInactive && !_activeInHierarchy))
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (GameObject* child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    // Self, then ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (!o->_destroyed)
                if (auto* t = o->GetComponent<T>())
                    return t;
        return nullptr;
    }
    const ComponentList& Components() const { return _components; }

private:
    friend class Scene;
    friend class ObjectCloner;
    friend class GameObjectPool;
    friend class ComponentHooks;
    friend struct ComponentDelete;

    // The class numbers of the first components, beside them (0: read the component's own).
    static constexpr std::size_t kNumberedParts = 4;
    static constexpr std::size_t kMaskedParts = 32;
    std::uint16_t PartType(std::size_t i) const {
        return i < kNumberedParts ? _partTypes[i] : _components[i]->_typeNumber;
    }
    // The number is read beside the list for the first parts, so a final class is told without reading c.
    template <class T> T* PartAs(std::size_t i) const {
        return detail::CastAsNumbered<T>(_components[i].get(), PartType(i));
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshHierarchyActive(bool parentActive);
    // The flag, and the end of the activation life on a deactivation.
    void SetActiveInHierarchy(bool now);
    // Each live child's walk, from the parent's state now.
    void RefreshChildren();
    // Runs the activation hook of one component; false when a hook flipped this object meanwhile.
    bool ActivateComponent(Component& c, bool now);
    // The component will never do anything on activation: its bit leaves _reacting.
    void NoteSettled(const Component& c);
    // Component::GoDormant's bookkeeping: false when the component is not among the first 32.
    bool NoteDormant(const Component& c);
    void ForgetDormant(const Component& c);
    // Dormant components from before the last ComponentHooks::EndDormancy are caught up (before a change).
    void RouseDormant();
    // The bit of a component among the first 32 (0 for the others).
    std::uint32_t PartBit(const Component& c) const;
    void FlagDestroyed();
    void RemoveChild(GameObject* child);
    // Whoever appends to _children calls this on the parent.
    void NoteChildAdded() { _quiet = false; }

    // What handles, registries and the destroy flush read come first, in one cache line.
    Scene& _scene;
    ObjectId _id;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _building = false; // part of a tree under construction: hooks wait
    bool _freeing = false;  // in the scene's running destroy flush
    // GameObjectPool's bookkeeping: the pool that made this copy (0: none), whether it is kept there now,
    // and whether it was handed out since it was made.
    bool _poolKept = false;
    bool _poolHandedOutBefore = false;
    mutable bool _activeLifeTaken : 1 = false; // an ActiveLife token was taken since the last deactivation
    // The parent's _activeInHierarchy (true for a root), kept by every change of it, so a show reads no
    // parent. Written where the parent's state is set: creation, copies, reparenting, the parent's walk.
    bool _parentActive : 1 = true;
    // Set by a change of _activeInHierarchy that found no component to ask and no child, in dormancy epoch
    // _quietEpoch: until a component is attached, a child added or a component roused, later changes in that
    // epoch flip the flag only and read nothing beyond this line (a yell's image). False: the full walk.
    bool _quiet : 1 = false;
    std::uint32_t _poolId = 0;
    // Where this object lies in its copied tree's block, from the block's start (0: on its own on the heap).
    std::uint32_t _copyBlockOffset = 0;
    std::uint32_t _quietEpoch = 0;
    LifetimeSource _existence;
    LifetimeSource _poolLife;
    LifetimeSource _activation;
    GameObject* _parent = nullptr;
    ChildList _children; // owned by the scene
    ComponentList _components;
    // What activation and lookups read, right after the lists. Bit i of _reacting: component i may do
    // something on activation (hears OnEnable/OnDisable, updates, or has not started); cleared once it has
    // settled (only defaults left); components from 32 on are always asked. Bit i of _dormant: component i is
    // dormant (Component::GoDormant) since the dormancy epoch _dormantEpoch; stale in a later epoch.
    std::uint32_t _reacting = ~std::uint32_t(0);
    std::uint32_t _dormant = 0;
    std::array<std::uint16_t, kNumberedParts> _partTypes{};
    std::uint32_t _dormantEpoch = 0;
    int _layer = 0;
    std::string _name;
    std::string _tag = "Untagged";
    Transform _transform;
};

} // namespace engine
