/*
 * Queues pointer and text events between frames and turns them, once per Run, into the pointer
 * state and the lists of events applied in that frame. The push and script calls only fill the
 * queues, so the state does not change before the next Run. Edge flags and frame lists last until
 * the Run after that.
 */
#include "engine/input/Input.h"

#include "engine/base/Engine.h"
#include "engine/ui/UiSystem.h"

#include <stdexcept>

namespace engine {

Input& Input::Install(Engine& engine) {
    if (Input* input = engine.FindSystem<Input>())
        return *input;
    Input& input = engine.AddSystem<Input>(FramePhase::Input);
    // Set here as well as in Run, so IsPointerOverUI works before the first frame.
    input._engine = &engine;
    return input;
}

Input& Input::Of(Engine& engine) {
    if (Input* input = engine.FindSystem<Input>())
        return *input;
    throw std::logic_error("the engine has no Input system (Input::Install)");
}

bool Input::IsPointerOverUI(int pointerId) const {
    (void)pointerId; // mouse and first finger are both the primary pointer
    if (!_engine)
        return false;
    UiSystem* ui = _engine->FindSystem<UiSystem>();
    return ui && ui->IsOverBlockingWidget(_state.position);
}

void Input::Schedule(PointerEvent event, int framesAhead) {
    _scheduled.push_back({framesAhead, event});
}

void Input::PushPress(Vec2 screen, int pointerId) {
    Schedule({PointerEvent::Kind::Press, screen, pointerId}, 0);
}
void Input::PushMove(Vec2 screen, int pointerId) {
    Schedule({PointerEvent::Kind::Move, screen, pointerId}, 0);
}
void Input::PushRelease(Vec2 screen, int pointerId) {
    Schedule({PointerEvent::Kind::Release, screen, pointerId}, 0);
}
void Input::PushText(std::string utf8) {
    // An empty entry stands for a backspace, so empty text must not be queued.
    if (!utf8.empty())
        _pendingText.push_back({std::move(utf8)});
}
void Input::PushBackspace() {
    _pendingText.push_back({});
}

void Input::Press(float x, float y) {
    _scriptPosition = {x, y};
    PushPress({x, y});
}
void Input::Move(float x, float y) {
    _scriptPosition = {x, y};
    PushMove({x, y});
}
void Input::Release() {
    // Uses the scripted position, because a Move queued in the same frame has not reached the
    // pointer state yet.
    PushRelease(_scriptPosition);
}
void Input::Tap(float x, float y) {
    _scriptPosition = {x, y};
    Schedule({PointerEvent::Kind::Press, {x, y}, kMousePointerId}, 0);
    // The first Run counts this from 1 to 0 and the second applies it, so the pointer is held for
    // one frame in between.
    Schedule({PointerEvent::Kind::Release, {x, y}, kMousePointerId}, 1);
}
void Input::TapSameFrame(float x, float y) {
    _scriptPosition = {x, y};
    PushPress({x, y});
    PushRelease({x, y});
}

void Input::Run(Engine& engine) {
    _engine = &engine;
    _eventsFrame = engine.GetTime().FrameCount();
    _frameEvents.clear();
    // The swap reuses both buffers; what lands in the pending list is last frame's text, cleared
    // next.
    _frameText.swap(_pendingText);
    _pendingText.clear();
    _state.downThisFrame = false;
    _state.upThisFrame = false;
    std::vector<Scheduled> later;
    for (Scheduled& s : _scheduled) {
        if (s.framesAhead > 0) {
            --s.framesAhead;
            later.push_back(s);
            continue;
        }
        const PointerEvent& e = s.event;
        switch (e.kind) {
        case PointerEvent::Kind::Press:
            // This continue belongs to the event loop: a refused event skips the position update
            // and the frame list below.
            if (_state.held)
                continue; // a second finger (or a repeated press) is not the primary pointer
            _state.held = true;
            _state.downThisFrame = true;
            _state.pointerId = e.pointerId;
            break;
        case PointerEvent::Kind::Move:
            // With nothing held, moves from any pointer id count, which lets the position follow a
            // hovering mouse.
            if (_state.held && e.pointerId != _state.pointerId)
                continue;
            break;
        case PointerEvent::Kind::Release:
            if (!_state.held || e.pointerId != _state.pointerId)
                continue;
            _state.held = false;
            _state.upThisFrame = true;
            break;
        }
        _state.position = e.position;
        _frameEvents.push_back(e);
    }
    _scheduled.swap(later);
}

} // namespace engine
