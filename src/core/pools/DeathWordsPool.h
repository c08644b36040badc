#pragma once

#include "core/pools/GoPool.h"
#include "engine/base/Vec.h"

#include <functional>

class IPooledDeathWords;

// The floating last words of dying monsters.
class DeathWordsPool final : public GoPool {
public:
    // Adds a taken text to the run's death-text registry (DeathWordsManager); set by the scene set-up.
    std::function<void(IPooledDeathWords&)> addToDeathWordsManager;

    // A text under the scene's DeathWordsTransPar at the world position, added to the registry, initialised.
    IPooledDeathWords& Get(engine::Vec3 position);
    std::string TypeName() const override { return "DeathWordsPool"; }

protected:
    // Under the pool, reset, inactive.
    void ActionOnRelease(engine::GameObject& copy) override;
};
