#pragma once

#include "engine/base/Lifetime.h"

#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace AOT::BaseUis {

// A list rebuild asked for by events, run once per frame. A mark made inside a frame rebuilds at that
// frame's end (the engine's FrameEnd systems: after the animations, before the destroy flush and drawing),
// however many marks the frame made; a mark made between frames (a test's or a script's direct call)
// rebuilds at once. The rebuild runs only while life is alive and this object exists.
class RebuildMark {
public:
    RebuildMark(engine::Engine& engine, engine::Lifetime life, std::function<void()> rebuild);
    ~RebuildMark();
    RebuildMark(const RebuildMark&) = delete;
    RebuildMark& operator=(const RebuildMark&) = delete;

    void Mark();
    // A pending rebuild run now (a read that needs the list as the model is).
    void Flush();
    // Forgets a pending rebuild (the list was just rebuilt by other means).
    void Clear();
    bool Pending() const;

    struct State;

private:
    std::shared_ptr<State> _state;
    engine::Engine* _engine; // the engine outlives every scene object and view built on it
};

} // namespace AOT::BaseUis
