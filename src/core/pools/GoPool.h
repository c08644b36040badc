#pragma once

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Handle.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
class GameObjectPool;
}

// A pool of scene objects copied from one template `go`: a copy given back twice is an error, the initial
// capacity is 10 and at most 100 copies are kept inactive (one given back while 100 are kept is destroyed).
// The store is made when the pool's object wakes.
class GoPool : public engine::Component {
public:
    static constexpr int kCapacity = 10;
    static constexpr int kMaxKept = 100;

    GoPool();
    ~GoPool() override;

    // The template: a live (usually inactive) object or a loaded template's prototype root.
    engine::Handle<const engine::GameObject> go;

    // A copy (kept, else new) prepared by ActionOnGet; its component of kind T (std::logic_error if it has
    // none).
    template <class T> T& Get() {
        return Take([this](engine::GameObject& copy) -> T& {
            T* component = copy.GetComponent<T>();
            if (!component)
                throw std::logic_error(TypeName() + ": the copy '" + copy.Name() +
                                       "' has no component of the asked kind");
            return *component;
        });
    }
    // Gives a copy back; a copy already kept throws std::logic_error with the store's message.
    void Release(engine::GameObject& copy);

    // Copies made so far, copies kept inactive.
    int CountAll() const;
    int CountInactive() const;

protected:
    void Awake() override;

    // Makes a copy of the template under the pool's object.
    virtual engine::GameObject& CreateFunc();
    // Activates the copy.
    virtual void ActionOnGet(engine::GameObject& copy);
    // Moves the copy under the pool's object and deactivates it.
    virtual void ActionOnRelease(engine::GameObject& copy);

    engine::GameObject& GetCopy();
    // A copy prepared by setUp(copy), whose result is returned. When setUp throws, the copy goes back to the
    // store (destroyed if even that fails) and the error goes on: no active copy is left behind.
    template <class F> decltype(auto) Take(F&& setUp) {
        engine::GameObject& copy = GetCopy();
        try {
            return setUp(copy);
        } catch (...) {
            GiveBack(copy);
            throw;
        }
    }

private:
    void GiveBack(engine::GameObject& copy) noexcept;

    std::unique_ptr<engine::GameObjectPool> pool;
};
