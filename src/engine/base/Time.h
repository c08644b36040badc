#pragma once

#include <cstdint>

namespace engine {

// Frame time. Scaled values are the unscaled frame step times the scale (exactly 0 at scale 0).
class Time {
public:
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Frames begun so far; the first frame is 1.
    std::uint64_t FrameCount() const { return _frameCount; }
    // Scaled seconds since the engine started.
    double Now() const { return _now; }
    double UnscaledNow() const { return _unscaledNow; }
    float Scale() const { return _scale; }
    // Throws std::invalid_argument for a negative or non-finite scale.
    void SetScale(float scale);

    // Begins a frame of the given unscaled step.
    void BeginFrame(float unscaledDt);

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    std::uint64_t _frameCount = 0;
    double _now = 0;
    double _unscaledNow = 0;
    float _scale = 1;
};

} // namespace engine
