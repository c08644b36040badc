#pragma once

#include "engine/base/FrameSystem.h"
#include "engine/ui/DrawList.h"

#include <cstdint>

namespace engine {

// The headless stand-in for the renderer (FramePhase::Present): keeps what the UI drew in the last frame.
class DrawRecorder : public IFrameSystem {
public:
    // Installs the UI system (when missing) and the recorder; returns it.
    static DrawRecorder& Install(Engine& engine);

    void Run(Engine& engine) override;

    const DrawList& LastFrame() const { return _last; }
    std::uint64_t LastFrameNumber() const { return _frame; }

private:
    DrawList _last;
    std::uint64_t _frame = 0;
};

} // namespace engine
