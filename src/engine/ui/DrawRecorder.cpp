/*
 * Lays the UI out in each run but leaves building the draw list to the first read after it; later
 * reads return that same list until the next run.
 */
#include "engine/ui/DrawRecorder.h"

#include "engine/base/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

DrawRecorder& DrawRecorder::Install(Engine& engine) {
    UiSystem::Install(engine);
    if (DrawRecorder* recorder = engine.FindSystem<DrawRecorder>())
        return *recorder;
    return engine.AddSystem<DrawRecorder>(FramePhase::Present);
}

void DrawRecorder::Run(Engine& engine) {
    _engine = &engine;
    UiSystem* ui = engine.FindSystem<UiSystem>();
    // Without a UI system the earlier list and frame number stay as they were.
    if (!ui)
        return;
    ui->RefreshLayout();
    _stale = true;
    _frame = engine.GetTime().FrameCount();
}

const DrawList& DrawRecorder::LastFrame() const {
    if (_stale) {
        _stale = false;
        if (UiSystem* ui = _engine ? _engine->FindSystem<UiSystem>() : nullptr)
            _last = ui->BuildDrawList();
    }
    return _last;
}

} // namespace engine
