#pragma once

#include "engine/base/Handle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// A store of reusable copies. Get hands out the most recently released live copy (LIFO) or makes a new one;
// Release gives one back. Each spawn is a new pool generation of the copy: Release moves it on, and so does
// Get for a copy that was handed out before, so LifeHandles, owner-bound subscriptions and trigger contacts
// of the old spawn go stale. A copy fresh from the create action (or Prewarm) keeps the generation its
// Awake bound to. The copy's components (and its descendants') get OnTakenFromPool after onGet and
// OnReturnedToPool before onRelease. Get and Release cost the same however many copies exist. Frame thread
// only.
class GameObjectPool {
public:
    struct Actions {
        std::function<GameObject&()> create = {};    // required; reads CountAll() as the copies made before
        std::function<void(GameObject&)> onGet = {}; // e.g. activate
        std::function<void(GameObject&)> onRelease = {}; // e.g. move under the pool, reset, deactivate
        std::function<void(GameObject&)> onDestroy =
            {}; // for a copy not kept; the pool destroys it afterwards
    };
    static constexpr int kDefaultCapacity = 10;
    static constexpr int kDefaultMaxSize = 100;
    static constexpr const char* kDoubleReleaseMessage =
        "Trying to release an object that has already been released to the pool.";

    // capacity only reserves storage; at most maxSize copies are kept. Throws std::invalid_argument without a
    // create action, for a negative capacity or a maxSize below 1.
    explicit GameObjectPool(Actions actions, int capacity = kDefaultCapacity, int maxSize = kDefaultMaxSize);
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    // A kept copy destroyed meanwhile is dropped, never handed out. Runs onGet; when onGet throws, the copy
    // is destroyed (neither handed out nor kept) and the error goes on to the caller.
    GameObject& Get();
    // Throws std::logic_error(kDoubleReleaseMessage) for a copy already kept, and std::logic_error for a copy
    // this pool did not hand out. A release of the same copy from inside its own release (an OnDisable that
    // gives itself back) does nothing: the copy is kept once. Otherwise runs onRelease, then keeps the copy,
    // or (with maxSize kept) runs onDestroy and destroys it. When onRelease throws, the copy is destroyed and
    // the error goes on. A copy already destroyed is logged as an error and not kept; one a return hook
    // destroys is neither reset nor kept.
    void Release(GameObject& copy);
    // Makes copies (create, then onRelease) until n are kept (at most maxSize), so a wave finds them ready.
    void Prewarm(int n);
    // Destroys every kept copy (onDestroy first).
    void Clear();

    // Copies made so far (never decreases).
    int CountAll() const { return _countAll; }
    // Copies handed out, not given back, not destroyed (counts by walking the copies).
    int CountActive() const;
    // Live copies kept (counts by walking the kept copies).
    int CountInactive() const;

private:
    // A copy's state in its pool (owner tag, kept, handed out before) lives on the copy itself, so Get and
    // Release look nothing up; _made lists the copies only for the counts, its destroyed ones swept now and
    // then.
    GameObject& Create();
    void Keep(GameObject& copy, bool handedOutBefore);
    bool HasRoomToKeep();
    void DestroyCopy(GameObject& copy);
    void Discard(GameObject& copy);
    void Sweep();
    void TellComponents(GameObject& copy, void (*hook)(Component&));

    Actions _actions;
    int _maxSize;
    int _countAll = 0;
    std::uint32_t _id;                     // this pool's tag on its copies; never reused
    std::vector<Handle<GameObject>> _made; // every copy made, handed out or kept; may hold destroyed ones
    std::vector<Handle<GameObject>> _kept; // kept copies, the back handed out first; may hold destroyed ones
    std::vector<ObjectId> _releasing;      // copies inside their own Release
    std::size_t _sweepAt = kFirstSweep;
    struct Walk {
        std::vector<Component*> found;
        std::vector<GameObject*> open;
    };
    std::vector<std::unique_ptr<Walk>> _walks; // the component walks of the hooks, one per nesting level
    std::size_t _walkDepth = 0;
    static constexpr std::size_t kFirstSweep = 64;
};

} // namespace engine
