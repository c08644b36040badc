#pragma once

#include <vector>

namespace engine {

class Engine;
class GameObject;

// The slots of the frame that engine modules fill (the rest of the order is fixed by the Engine).
enum class FramePhase {
    Input,      // after the dispatcher drain
    Triggers,   // before Start/Update
    Animations, // after routines
    FrameEnd,   // after the Animations systems, before the destroy flush (work gathered over the frame)
    Present,    // last, after the scene load
};

// A module that runs once per frame in its phase. Systems of one phase run in the order they were added.
class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    virtual void Run(Engine& engine) = 0;
    // Called in the end-of-frame flush before the dying objects' OnDestroy and their memory is freed; they
    // are still readable (children before parents). Runs for every system, whatever its phase.
    virtual void BeforeFree(const std::vector<GameObject*>& dying) { (void)dying; }
};

} // namespace engine
