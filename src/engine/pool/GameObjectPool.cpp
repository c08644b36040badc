#include "engine/pool/GameObjectPool.h"

#include "engine/base/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {
namespace {

std::atomic<std::uint32_t> g_nextPoolId{1};

// The components of a copy and of its descendants into `found` (a snapshot: a hook may add or destroy).
// Plain pointers are enough within one call: a component is freed only with its object, at the end of the
// frame, and one destroyed meanwhile is skipped.
void CollectComponents(GameObject& root, std::vector<Component*>& found, std::vector<GameObject*>& open) {
    found.clear();
    open.assign(1, &root);
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        for (const auto& c : o->Components())
            found.push_back(c.get());
        const std::size_t at = open.size();
        o->AppendChildren(open);
        std::reverse(open.begin() + static_cast<std::ptrdiff_t>(at), open.end()); // first child on top
    }
}

} // namespace

GameObjectPool::GameObjectPool(Actions actions, int capacity, int maxSize)
    : _actions(std::move(actions)), _maxSize(maxSize), _id(g_nextPoolId.fetch_add(1)) {
    if (!_actions.create)
        throw std::invalid_argument("GameObjectPool needs a create action");
    if (capacity < 0 || maxSize < 1)
        throw std::invalid_argument(
            "GameObjectPool needs a capacity of at least 0 and a maximum of at least 1");
    _kept.reserve(static_cast<std::size_t>(std::min(capacity, maxSize)));
    _made.reserve(static_cast<std::size_t>(capacity));
}

void GameObjectPool::TellComponents(GameObject& copy, void (*hook)(Component&)) {
    if (copy._children.empty()) {
        // No descendants: the copy's own list up to its length now is the snapshot (a hook may append
        // components, never remove one before the end of the frame). Its components are destroyed exactly
        // when the copy is (a hook may destroy it).
        const std::size_t count = copy._components.size();
        for (std::size_t i = 0; i < count && !copy._destroyed; ++i)
            hook(*copy._components[i]);
        return;
    }
    // One snapshot per nesting level (a hook may get or release another copy), reused across calls.
    if (_walkDepth == _walks.size())
        _walks.push_back(std::make_unique<Walk>());
    Walk& walk = *_walks[_walkDepth];
    ++_walkDepth;
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{_walkDepth};
    CollectComponents(copy, walk.found, walk.open);
    for (Component* component : walk.found)
        if (!component->IsDestroyed())
            hook(*component);
    walk.found.clear();
}

GameObject& GameObjectPool::Create() {
    GameObject& copy = _actions.create();
    ++_countAll;
    copy._poolId = _id;
    copy._poolKept = false;
    copy._poolHandedOutBefore = false;
    return copy;
}

GameObject& GameObjectPool::Get() {
    GameObject* copy = nullptr;
    while (!copy && !_kept.empty()) {
        copy = _kept.back().Get(); // null: destroyed while kept, dropped
        _kept.pop_back();
    }
    if (copy) {
        copy->_poolKept = false;
        if (copy->_poolHandedOutBefore)
            copy->BumpPoolGeneration();
    } else {
        Sweep();
        copy = &Create(); // keeps the generation its Awake bound to
        _made.emplace_back(*copy);
    }
    if (_actions.onGet) {
        try {
            _actions.onGet(*copy);
        } catch (...) {
            Discard(*copy);
            throw;
        }
    }
    TellComponents(*copy, &ComponentHooks::OnTakenFromPool);
    return *copy;
}

void GameObjectPool::Release(GameObject& copy) {
    if (copy.IsDestroyed()) {
        Log::Error("GameObjectPool: '" + copy.Name() +
                   "' was released after it was destroyed; it is not kept");
        return;
    }
    if (!_releasing.empty() && std::find(_releasing.begin(), _releasing.end(), copy.Id()) != _releasing.end())
        return; // given back from inside its own release: the outer call keeps it
    if (copy._poolId != _id)
        throw std::logic_error("GameObjectPool: '" + copy.Name() + "' was not taken from this pool");
    if (copy._poolKept)
        throw std::logic_error(kDoubleReleaseMessage);
    _releasing.push_back(copy.Id());
    struct Done {
        std::vector<ObjectId>& releasing;
        ObjectId id;
        ~Done() {
            // Nested releases end first: this one's id is the last.
            if (!releasing.empty() && releasing.back() == id)
                releasing.pop_back();
            else
                std::erase(releasing, id);
        }
    } done{_releasing, copy.Id()};
    TellComponents(copy, &ComponentHooks::OnReturnedToPool);
    if (copy.IsDestroyed())
        return; // a return hook destroyed it: nothing to reset or keep
    if (_actions.onRelease) {
        try {
            _actions.onRelease(copy);
        } catch (...) {
            Discard(copy); // half reset: never handed out again
            throw;
        }
    }
    if (copy.IsDestroyed())
        return; // the release action destroyed it
    Keep(copy, true);
}

void GameObjectPool::Keep(GameObject& copy, bool handedOutBefore) {
    if (HasRoomToKeep()) {
        _kept.emplace_back(copy);
        copy._poolKept = true;
        copy._poolHandedOutBefore = handedOutBefore;
    } else {
        DestroyCopy(copy);
    }
    if (handedOutBefore)
        copy.BumpPoolGeneration();
}

bool GameObjectPool::HasRoomToKeep() {
    if (static_cast<int>(_kept.size()) < _maxSize)
        return true;
    // Full: copies destroyed while kept take no room, so drop them before refusing.
    std::erase_if(_kept, [](const Handle<GameObject>& kept) { return !kept.Alive(); });
    return static_cast<int>(_kept.size()) < _maxSize;
}

void GameObjectPool::Sweep() {
    if (_made.size() < _sweepAt)
        return;
    std::erase_if(_made, [](const Handle<GameObject>& made) { return !made.Alive(); });
    _sweepAt = std::max(kFirstSweep, 2 * _made.size());
}

void GameObjectPool::Prewarm(int n) {
    const int target = std::min(n, _maxSize);
    for (int kept = CountInactive(); kept < target; ++kept) {
        GameObject& copy = Create();
        _made.emplace_back(copy);
        if (_actions.onRelease) {
            try {
                _actions.onRelease(copy);
            } catch (...) {
                if (!copy.IsDestroyed())
                    copy.Destroy();
                throw;
            }
        }
        if (copy.IsDestroyed())
            throw std::logic_error("GameObjectPool: the release action destroyed a prewarmed copy");
        Keep(copy, false);
    }
}

void GameObjectPool::Clear() {
    std::vector<Handle<GameObject>> kept;
    kept.swap(_kept);
    for (const Handle<GameObject>& handle : kept) {
        if (GameObject* copy = handle.Get()) {
            copy->_poolKept = false;
            DestroyCopy(*copy);
        }
    }
}

void GameObjectPool::DestroyCopy(GameObject& copy) {
    if (_actions.onDestroy)
        _actions.onDestroy(copy);
    if (!copy.IsDestroyed())
        copy.Destroy();
}

void GameObjectPool::Discard(GameObject& copy) {
    if (!copy.IsDestroyed())
        copy.Destroy();
}

int GameObjectPool::CountActive() const {
    return static_cast<int>(std::count_if(_made.begin(), _made.end(), [](const Handle<GameObject>& made) {
        const GameObject* copy = made.Get();
        return copy && !copy->_poolKept;
    }));
}

int GameObjectPool::CountInactive() const {
    return static_cast<int>(std::count_if(_made.begin(), _made.end(), [](const Handle<GameObject>& made) {
        const GameObject* copy = made.Get();
        return copy && copy->_poolKept;
    }));
}

} // namespace engine
