#include "engine/pool/GameObjectPool.h"

#include "engine/base/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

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
    : _actions(std::move(actions)), _maxSize(maxSize) {
    if (!_actions.create)
        throw std::invalid_argument("GameObjectPool needs a create action");
    if (capacity < 0 || maxSize < 1)
        throw std::invalid_argument(
            "GameObjectPool needs a capacity of at least 0 and a maximum of at least 1");
    _kept.reserve(static_cast<std::size_t>(std::min(capacity, maxSize)));
    _copies.reserve(static_cast<std::size_t>(capacity));
}

void GameObjectPool::TellComponents(GameObject& copy, void (*hook)(Component&)) {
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
    return copy;
}

GameObjectPool::Copy* GameObjectPool::Find(const GameObject& copy) {
    auto it = _copies.find(copy.Id());
    if (it == _copies.end() || it->second.object.Get() != &copy)
        return nullptr;
    return &it->second;
}

GameObject& GameObjectPool::Get() {
    GameObject* copy = nullptr;
    while (!copy && !_kept.empty()) {
        const ObjectId id = _kept.back();
        _kept.pop_back();
        auto it = _copies.find(id);
        if (it == _copies.end())
            continue; // destroyed while kept and swept
        copy = it->second.object.Get();
        if (!copy) {
            _copies.erase(it); // destroyed while kept, dropped
            continue;
        }
        it->second.kept = false;
        if (it->second.handedOutBefore)
            copy->BumpPoolGeneration();
    }
    if (!copy) {
        Sweep();
        copy = &Create(); // keeps the generation its Awake bound to
        _copies.insert_or_assign(copy->Id(), Copy{Handle<GameObject>(*copy), false, false});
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
        _copies.erase(copy.Id());
        Log::Error("GameObjectPool: '" + copy.Name() +
                   "' was released after it was destroyed; it is not kept");
        return;
    }
    if (std::find(_releasing.begin(), _releasing.end(), copy.Id()) != _releasing.end())
        return; // given back from inside its own release: the outer call keeps it
    const Copy* entry = Find(copy);
    if (entry && entry->kept)
        throw std::logic_error(kDoubleReleaseMessage);
    if (!entry)
        throw std::logic_error("GameObjectPool: '" + copy.Name() + "' was not taken from this pool");
    _releasing.push_back(copy.Id());
    struct Done {
        std::vector<ObjectId>& releasing;
        ObjectId id;
        ~Done() { std::erase(releasing, id); }
    } done{_releasing, copy.Id()};
    TellComponents(copy, &ComponentHooks::OnReturnedToPool);
    if (_actions.onRelease) {
        try {
            _actions.onRelease(copy);
        } catch (...) {
            Discard(copy); // half reset: never handed out again
            throw;
        }
    }
    if (copy.IsDestroyed()) {
        _copies.erase(copy.Id()); // the release action destroyed it
        return;
    }
    Keep(copy, true);
}

void GameObjectPool::Keep(GameObject& copy, bool handedOutBefore) {
    if (HasRoomToKeep()) {
        _kept.push_back(copy.Id());
        // The entry of a copy handed out stays (its handle is still good); a new copy gets one.
        Copy* entry = Find(copy);
        if (entry) {
            entry->kept = true;
            entry->handedOutBefore = handedOutBefore;
        } else {
            _copies.insert_or_assign(copy.Id(), Copy{Handle<GameObject>(copy), true, handedOutBefore});
        }
    } else {
        _copies.erase(copy.Id());
        DestroyCopy(copy);
    }
    if (handedOutBefore)
        copy.BumpPoolGeneration();
}

bool GameObjectPool::HasRoomToKeep() {
    if (static_cast<int>(_kept.size()) < _maxSize)
        return true;
    // Full: copies destroyed while kept take no room, so drop them before refusing.
    std::erase_if(_kept, [this](ObjectId id) {
        auto it = _copies.find(id);
        if (it == _copies.end())
            return true;
        if (it->second.object.Alive())
            return false;
        _copies.erase(it);
        return true;
    });
    return static_cast<int>(_kept.size()) < _maxSize;
}

void GameObjectPool::Sweep() {
    if (_copies.size() < _sweepAt)
        return;
    std::erase_if(_copies, [](const auto& entry) { return !entry.second.object.Alive(); });
    _sweepAt = std::max(kFirstSweep, 2 * _copies.size());
}

void GameObjectPool::Prewarm(int n) {
    const int target = std::min(n, _maxSize);
    for (int kept = CountInactive(); kept < target; ++kept) {
        GameObject& copy = Create();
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
    std::vector<ObjectId> kept;
    kept.swap(_kept);
    for (ObjectId id : kept) {
        auto it = _copies.find(id);
        if (it == _copies.end())
            continue;
        GameObject* copy = it->second.object.Get();
        _copies.erase(it);
        if (copy)
            DestroyCopy(*copy);
    }
}

void GameObjectPool::DestroyCopy(GameObject& copy) {
    if (_actions.onDestroy)
        _actions.onDestroy(copy);
    if (!copy.IsDestroyed())
        copy.Destroy();
}

void GameObjectPool::Discard(GameObject& copy) {
    _copies.erase(copy.Id());
    if (!copy.IsDestroyed())
        copy.Destroy();
}

int GameObjectPool::CountActive() const {
    return static_cast<int>(std::count_if(_copies.begin(), _copies.end(), [](const auto& entry) {
        return !entry.second.kept && entry.second.object.Alive();
    }));
}

int GameObjectPool::CountInactive() const {
    return static_cast<int>(std::count_if(_copies.begin(), _copies.end(), [](const auto& entry) {
        return entry.second.kept && entry.second.object.Alive();
    }));
}

} // namespace engine
