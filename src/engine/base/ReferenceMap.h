#pragma once

#include "engine/base/Handle.h"

#include <type_traits>
#include <unordered_map>

namespace engine {

class GameObject;
class Component;

// Source -> copy of every object and component of a copied tree; components remap their references with it.
class ReferenceMap {
public:
    void Add(const GameObject& source, GameObject& copy) { _objects[&source] = &copy; }
    void Add(const Component& source, Component& copy) { _components[&source] = &copy; }
    GameObject* Find(const GameObject* source) const {
        auto it = _objects.find(source);
        return it == _objects.end() ? nullptr : it->second;
    }
    Component* Find(const Component* source) const {
        auto it = _components.find(source);
        return it == _components.end() ? nullptr : it->second;
    }

    // A reference into the copied tree now points at the copy; any other reference is kept as it is.
    template <class T> Handle<T> Remap(const Handle<T>& handle) const {
        T* target = handle.Get();
        if (!target)
            return handle;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            GameObject* copy = Find(static_cast<const GameObject*>(target));
            return copy ? Handle<T>(static_cast<T*>(copy)) : handle;
        } else {
            Component* copy = Find(static_cast<const Component*>(target));
            return copy ? Handle<T>(static_cast<T*>(copy)) : handle;
        }
    }

private:
    std::unordered_map<const GameObject*, GameObject*> _objects;
    std::unordered_map<const Component*, Component*> _components;
};

} // namespace engine
