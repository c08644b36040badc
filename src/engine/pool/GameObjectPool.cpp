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

GameObject& GameObjectPool::Get() {
    Prune(_active);
    GameObject* copy = nullptr;
    while (!copy && !_kept.empty()) {
        copy = _kept.back().Get(); // null: destroyed while kept, dropped
        _kept.pop_back();
    }
    if (!copy) {
        copy = &_actions.create();
        ++_countAll;
    }
    copy->BumpPoolLife();
    _active.emplace_back(copy);
    if (_actions.onGet)
        _actions.onGet(*copy);
    return *copy;
}

void GameObjectPool::Release(GameObject& copy) {
    Prune(_kept);
    Prune(_active);
    if (copy.IsDestroyed()) {
        Log::Error("GameObjectPool: '" + copy.Name() +
                   "' was released after it was destroyed; it is not kept");
        return;
    }
    if (Holds(_kept, copy))
        throw std::logic_error(kDoubleReleaseMessage);
    if (_actions.onRelease)
        _actions.onRelease(copy);
    std::erase_if(_active, [&](const Handle<GameObject>& h) { return h.Get() == &copy; });
    if (copy.IsDestroyed())
        return; // the release action destroyed it
    if (static_cast<int>(_kept.size()) < _maxSize)
        _kept.emplace_back(&copy);
    else
        DestroyCopy(copy);
    copy.BumpPoolLife();
}

void GameObjectPool::Clear() {
    std::vector<Handle<GameObject>> kept;
    kept.swap(_kept);
    for (const Handle<GameObject>& h : kept)
        if (GameObject* copy = h.Get())
            DestroyCopy(*copy);
}

void GameObjectPool::DestroyCopy(GameObject& copy) {
    if (_actions.onDestroy)
        _actions.onDestroy(copy);
    if (!copy.IsDestroyed())
        copy.Destroy();
}

int GameObjectPool::CountActive() const {
    return CountLive(_active);
}

int GameObjectPool::CountInactive() const {
    return CountLive(_kept);
}

} // namespace engine
