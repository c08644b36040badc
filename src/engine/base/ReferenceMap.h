#pragma once

#include "engine/base/Handle.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Component;

// Source -> copy of every object and component of a copied tree; components remap their references with it.
// Flat lists, sorted once the tree is copied (Seal): a copy costs no node per entry, and a map kept by the
// scene is reused from one copy to the next.
class ReferenceMap {
public:
    void Add(const GameObject& source, GameObject& copy) {
        _objects.emplace_back(&source, &copy);
        _sealed = false;
    }
    void Add(const Component& source, Component& copy) {
        _components.emplace_back(&source, &copy);
        _sealed = false;
    }
    GameObject* Find(const GameObject* source) const { return Lookup(_objects, source); }
    Component* Find(const Component* source) const { return Lookup(_components, source); }
    // Sorts the entries for lookups by halving; before it, a lookup walks the entries. A small copy (a bullet
    // and its effect) stays unsorted: walking a few entries costs less than sorting them.
    void Seal() {
        _sealed = _objects.size() + _components.size() > kWalked;
        if (!_sealed)
            return;
        std::sort(_objects.begin(), _objects.end(), Before<GameObject>);
        std::sort(_components.begin(), _components.end(), Before<Component>);
    }
    // Empties the map, keeping its room.
    void Clear() {
        _objects.clear();
        _components.clear();
        _sealed = false;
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
    static constexpr std::size_t kWalked = 16;
    template <class T> using Entries = std::vector<std::pair<const T*, T*>>;
    template <class T>
    static bool Before(const std::pair<const T*, T*>& a, const std::pair<const T*, T*>& b) {
        return std::less<const T*>()(a.first, b.first);
    }
    template <class T> T* Lookup(const Entries<T>& entries, const T* source) const {
        if (_sealed) {
            auto at = std::lower_bound(entries.begin(), entries.end(), source, [](const auto& e, const T* s) {
                return std::less<const T*>()(e.first, s);
            });
            return at != entries.end() && at->first == source ? at->second : nullptr;
        }
        for (const auto& [from, to] : entries)
            if (from == source)
                return to;
        return nullptr;
    }

    Entries<GameObject> _objects;
    Entries<Component> _components;
    bool _sealed = false;
};

} // namespace engine
