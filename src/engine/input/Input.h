#pragma once

#include "engine/base/FrameSystem.h"
#include "engine/base/Vec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The primary pointer's state for the current frame. Both edges are true when a press and a release fell
// between two frames.
struct PointerState {
    bool downThisFrame = false;
    bool upThisFrame = false;
    bool held = false;
    Vec2 position{}; // last known position, logical screen units
    int pointerId = -1;
};

// One raw pointer event of a frame, in the order it arrived.
struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Move;
    Vec2 position{};
    int pointerId = -1;
};

// Pointer and text input, applied at the input step of a frame (FramePhase::Input). Backends push events
// between frames; the headless scripted source schedules them for the next frames. Only the primary pointer
// (the mouse, or the first touch: its finger id is kept) counts; other fingers are ignored.
class Input : public IFrameSystem {
public:
    static constexpr int kMousePointerId = -1;

    // Adds the system to the engine unless it is there; returns it.
    static Input& Install(Engine& engine);
    // Throws std::logic_error when the engine has no Input system.
    static Input& Of(Engine& engine);

    const PointerState& Pointer() const { return _state; }
    // True when the primary pointer is over an active blocking widget of a screen-space or world-space
    // canvas. The mouse and the first finger are both the primary pointer, so any id asks about it.
    bool IsPointerOverUI(int pointerId) const;

    // Backend feed, applied at the next input step (in this order).
    void PushPress(Vec2 screen, int pointerId = kMousePointerId);
    void PushMove(Vec2 screen, int pointerId = kMousePointerId);
    void PushRelease(Vec2 screen, int pointerId = kMousePointerId);
    // UTF-8 text typed into the focused text field; Backspace removes its last character.
    void PushText(std::string utf8);
    void PushBackspace();

    // Scripted headless source: each call takes effect at the next frame's input step.
    void Press(float x, float y);
    void Move(float x, float y);
    void Release();                      // at the last known position
    void Tap(float x, float y);          // press next frame, release the frame after
    void TapSameFrame(float x, float y); // press and release in the next frame

    // What this frame's input step applied (read by the UI system right after it).
    const std::vector<PointerEvent>& FrameEvents() const { return _frameEvents; }
    struct TextEvent {
        std::string text; // empty: backspace
    };
    const std::vector<TextEvent>& FrameText() const { return _frameText; }
    // The frame (Time::FrameCount) whose input step applied FrameEvents and FrameText.
    std::uint64_t EventsFrame() const { return _eventsFrame; }

    void Run(Engine& engine) override;

private:
    struct Scheduled {
        int framesAhead;
        PointerEvent event;
    };
    void Schedule(PointerEvent event, int framesAhead);

    Engine* _engine = nullptr;
    PointerState _state;
    std::vector<Scheduled> _scheduled;
    std::vector<TextEvent> _pendingText;
    std::vector<PointerEvent> _frameEvents;
    std::vector<TextEvent> _frameText;
    std::uint64_t _eventsFrame = 0;
    Vec2 _scriptPosition{};
};

} // namespace engine
