/*
 * Prefetches the owner object and its transform shortly before the component's update runs.
 */
#include "core/gamemode/IGameModeComponent.h"

#include "engine/base/GameObject.h"

void IGameModeComponent::PrefetchUpdate() const {
    const engine::GameObject& object = Owner();
    __builtin_prefetch(&object);
    __builtin_prefetch(&object.GetTransform());
}
