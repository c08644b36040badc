#pragma once

#include "engine/base/FrameSystem.h"
#include "engine/ui/DrawList.h"

#include <cstdint>

namespace engine {

// The headless stand-in for the renderer (FramePhase::Present): lays the UI out at the end of each frame, as
// the renderer does before drawing, and keeps what it would draw. The list is built when it is first read
// after the frame (a headless run that reads none builds none); read it before changing the widgets.
class DrawRecorder : public IFrameSystem {
public:
    // Installs the UI system (when missing) and the recorder; returns it.
    static DrawRecorder& Install(Engine& engine);

    void Run(Engine& engine) override;

    const DrawList& LastFrame() const;
    std::uint64_t LastFrameNumber() const { return _frame; }

private:
    Engine* _engine = nullptr; // the engine that runs it (it owns this system)
    mutable DrawList _last;
    mutable bool _stale = false; // a frame ended since _last was built
    std::uint64_t _frame = 0;
};

} // namespace engine
