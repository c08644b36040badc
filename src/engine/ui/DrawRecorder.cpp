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
    UiSystem* ui = engine.FindSystem<UiSystem>();
    if (!ui)
        return;
    ui->RefreshLayout();
    _last = ui->BuildDrawList();
    _frame = engine.GetTime().FrameCount();
}

} // namespace engine
