/*
 * Wraps an engine object pool whose create, get and release callbacks lead to the virtual methods
 * here, so a derived pool changes a step by overriding it. Awake builds the store: taking or
 * releasing a copy before that throws, while the counts simply read 0.
 */
#include "core/pools/GoPool.h"

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "engine/pool/GameObjectPool.h"

GoPool::GoPool() = default;
GoPool::~GoPool() = default;

void GoPool::Awake() {
    engine::GameObjectPool::Actions actions;
    actions.create = [this]() -> engine::GameObject& { return CreateFunc(); };
    actions.onGet = [this](engine::GameObject& copy) { ActionOnGet(copy); };
    actions.onRelease = [this](engine::GameObject& copy) { ActionOnRelease(copy); };
    pool = std::make_unique<engine::GameObjectPool>(std::move(actions), kCapacity, kMaxKept);
}

engine::GameObject& GoPool::GetCopy() {
    if (!pool)
        throw std::logic_error(TypeName() + ": the pool is used before its object woke");
    return pool->Get();
}

void GoPool::Release(engine::GameObject& copy) {
    if (!pool)
        throw std::logic_error(TypeName() + ": the pool is used before its object woke");
    pool->Release(copy);
}

// Runs inside Take's catch block, so an exception leaving it would end the program instead of
// letting the set-up error go on. The store needs no null check, as GetCopy has already used it.
void GoPool::GiveBack(engine::GameObject& copy) noexcept {
    try {
        pool->Release(copy);
    } catch (...) {
        engine::Log::Exception(TypeName() + ": a copy whose set-up failed could not go back (destroyed)",
                               std::current_exception());
    }
}

int GoPool::CountAll() const {
    return pool ? pool->CountAll() : 0;
}

int GoPool::CountInactive() const {
    return pool ? pool->CountInactive() : 0;
}

engine::GameObject& GoPool::CreateFunc() {
    // The template is resolved for each new copy, so one that is gone is reported when a copy has
    // to be made, not in Awake.
    const engine::GameObject* source = go.Get();
    if (!source)
        throw std::logic_error(TypeName() + " on '" + Owner().Name() + "' has no template");
    return Owner().GetScene().Instantiate(*source, &Owner());
}

void GoPool::ActionOnGet(engine::GameObject& copy) {
    copy.SetActive(true);
}

void GoPool::ActionOnRelease(engine::GameObject& copy) {
    // Brings the copy back from whatever parent a derived pool's Get gave it.
    copy.SetParent(&Owner());
    copy.SetActive(false);
}
