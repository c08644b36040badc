#include "engine/pool/GameObjectPool.h"

#include "engine/base/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// Drops handles to destroyed copies first, so a freed copy's address can never match a new object.
void Prune(std::vector<Handle<GameObject>>& copies) {
    std::erase_if(copies, [](const Handle<GameObject>& h) { return !h.Alive(); });
}

bool Holds(const std::vector<Handle<GameObject>>& copies, const GameObject& copy) {
    return std::any_of(copies.begin(), copies.end(),
                       [&](const Handle<GameObject>& h) { return h.Get() == &copy; });
}

int CountLive(const std::vector<Handle<GameObject>>& copies) {
    return static_cast<int>(
        std::count_if(copies.begin(), copies.end(), [](const auto& h) { return h.Alive(); }));
}

// The components of a copy and of its descendants (a snapshot: a hook may add or destroy).
std::vector<Handle<Component>> ComponentsOf(GameObject& root) {
    std::vector<Handle<Component>> found;
    std::vector<GameObject*> open{&root};
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        for (const auto& c : o->Components())
            found.emplace_back(c.get());
        std::vector<GameObject*> children = o->Children();
        open.insert(open.end(), children.rbegin(), children.rend());
    }
    return found;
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
}

GameObject& GameObjectPool::Create() {
    GameObject& copy = _actions.create();
    ++_countAll;
    return copy;
}

GameObject& GameObjectPool::Get() {
    Prune(_active);
    GameObject* copy = nullptr;
    while (!copy && !_kept.empty()) {
        Kept kept = _kept.back();
        _kept.pop_back();
        copy = kept.copy.Get(); // null: destroyed while kept, dropped
        if (copy && kept.handedOutBefore)
            copy->BumpPoolGeneration();
    }
    if (!copy)
        copy = &Create(); // keeps the generation its Awake bound to
    _active.emplace_back(copy);
    if (_actions.onGet) {
        try {
            _actions.onGet(*copy);
        } catch (...) {
            Discard(*copy);
            throw;
        }
    }
    for (const Handle<Component>& c : ComponentsOf(*copy))
        if (Component* component = c.Get())
            ComponentHooks::OnTakenFromPool(*component);
    return *copy;
}

void GameObjectPool::Release(GameObject& copy) {
    Prune(_active);
    std::erase_if(_kept, [](const Kept& k) { return !k.copy.Alive(); });
    if (copy.IsDestroyed()) {
        Log::Error("GameObjectPool: '" + copy.Name() +
                   "' was released after it was destroyed; it is not kept");
        return;
    }
    if (std::find(_releasing.begin(), _releasing.end(), copy.Id()) != _releasing.end())
        return; // given back from inside its own release: the outer call keeps it
    if (std::any_of(_kept.begin(), _kept.end(), [&](const Kept& k) { return k.copy.Get() == &copy; }))
        throw std::logic_error(kDoubleReleaseMessage);
    if (!Holds(_active, copy))
        throw std::logic_error("GameObjectPool: '" + copy.Name() + "' was not taken from this pool");
    _releasing.push_back(copy.Id());
    struct Done {
        std::vector<ObjectId>& releasing;
        ObjectId id;
        ~Done() { std::erase(releasing, id); }
    } done{_releasing, copy.Id()};
    for (const Handle<Component>& c : ComponentsOf(copy))
        if (Component* component = c.Get())
            ComponentHooks::OnReturnedToPool(*component);
    if (_actions.onRelease) {
        try {
            _actions.onRelease(copy);
        } catch (...) {
            Discard(copy); // half reset: never handed out again
            throw;
        }
    }
    std::erase_if(_active, [&](const Handle<GameObject>& h) { return h.Get() == &copy; });
    if (copy.IsDestroyed())
        return; // the release action destroyed it
    Keep(copy, true);
}

void GameObjectPool::Keep(GameObject& copy, bool handedOutBefore) {
    if (static_cast<int>(_kept.size()) < _maxSize)
        _kept.push_back(Kept{Handle<GameObject>(copy), handedOutBefore});
    else
        DestroyCopy(copy);
    if (handedOutBefore)
        copy.BumpPoolGeneration();
}

void GameObjectPool::Prewarm(int n) {
    const int target = std::min(n, _maxSize);
    while (CountInactive() < target) {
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
    std::vector<Kept> kept;
    kept.swap(_kept);
    for (const Kept& k : kept)
        if (GameObject* copy = k.copy.Get())
            DestroyCopy(*copy);
}

void GameObjectPool::DestroyCopy(GameObject& copy) {
    if (_actions.onDestroy)
        _actions.onDestroy(copy);
    if (!copy.IsDestroyed())
        copy.Destroy();
}

void GameObjectPool::Discard(GameObject& copy) {
    std::erase_if(_active, [&](const Handle<GameObject>& h) { return h.Get() == &copy; });
    if (!copy.IsDestroyed())
        copy.Destroy();
}

int GameObjectPool::CountActive() const {
    return CountLive(_active);
}

int GameObjectPool::CountInactive() const {
    return static_cast<int>(
        std::count_if(_kept.begin(), _kept.end(), [](const Kept& k) { return k.copy.Alive(); }));
}

} // namespace engine
