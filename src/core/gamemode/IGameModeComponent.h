#pragma once

#include "engine/base/Component.h"

// A battle component driven by the game-mode loop: once per frame the loop calls the operation of the current
// mode. Called also while the component's object is inactive (a pooled unit guards its own work).
class IGameModeComponent : public engine::Component {
public:
    virtual void PlayingUpdate() {}
    virtual void FinishUpdate() {}
    virtual void PrepareUpdate() {}
};
