#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

// A scene object: identity, tag, layer, activation, hierarchy, transform and components. Made and owned by
// a Scene (Scene::Create); never deleted directly: Destroy flags it (and its descendants) at once and the
// scene frees it at the end of the frame. Frame thread only.
class GameObject {
    struct Key {};

public:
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
        Transform::NoteMove();
    }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor, and not destroyed.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Runs OnDisable (or OnEnable) on the objects whose hierarchy state changes, parents first; stops
    // their routines on deactivation. Setting the current value does nothing.
    void SetActive(bool active);

    bool IsDestroyed() const { return _destroyed; }
    // Flags this object and its descendants as destroyed now; freed at the end of the frame. Idempotent.
    void Destroy();

    // The pool generation: moved on by the pool at every release, and at the get of a copy handed out before.
    std::uint32_t PoolGeneration() const { return _poolLife.Generation(); }
    void BumpPoolGeneration() { _poolLife.Bump(); }
    // Ends at Destroy and when the pool generation moves on.
    Lifetime Life() const { return _poolLife.Token(); }
    // Ends at Destroy only.
    Lifetime Existence() const { return _existence.Token(); }
    // Ends at Destroy and whenever the object stops being active in hierarchy (tokens never revive).
    Lifetime ActiveLife() const { return _activation.Token(); }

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
        Attach(std::move(owned));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        // A final class has no subclass: its exact type is enough, and far cheaper than a failing cast (the
        // layout asks every ancestor for its canvas).
        if constexpr (std::is_final_v<T>) {
            for (const auto& c : _components) {
                const Component& component = *c;
                if (typeid(component) == typeid(T))
                    return static_cast<T*>(c.get());
            }
            return nullptr;
        } else {
            for (const auto& c : _components)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
            return nullptr;
        }
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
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
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class ObjectCloner;
    friend class GameObjectPool;

    void Attach(std::unique_ptr<Component> component);
    void RefreshHierarchyActive(bool parentActive);
    void FlagDestroyed();
    void RemoveChild(GameObject* child);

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
    std::uint32_t _poolId = 0;
    LifetimeSource _existence;
    LifetimeSource _poolLife;
    LifetimeSource _activation;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children; // owned by the scene
    std::vector<std::unique_ptr<Component>> _components;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    Transform _transform;
};

} // namespace engine
