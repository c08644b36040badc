#pragma once

#include "engine/base/Component.h"

// A battle component driven by the game-mode loop: once per frame the loop calls the operation of the current
// mode. Called also while the component's object is inactive (a pooled unit guards its own work).
class IGameModeComponent : public engine::Component {
public:
    virtual void PlayingUpdate() {}
    virtual void FinishUpdate() {}
    virtual void PrepareUpdate() {}
    // Called by the loop a few turns before this component's update: asks the memory for what the update
    // will read (addresses only: nothing that may be freed is read). The object and its placement here; a
    // component whose update reads further parts asks for them too.
    virtual void PrefetchUpdate() const;
    // Called two turns before the update, after PrefetchUpdate: may read the component's own fields (asked
    // for then) to ask for the separate parts they point to (a unit's state machine, its clock).
    virtual void PrefetchUpdateParts() const {}
};
