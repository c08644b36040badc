#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

namespace engine {
class Text;
}

// The run's coins, experience, hero and machine counts, each pair re-read from the run by its own event.
class View_BattleInfo final : public AOT::BaseUis::UiBase {
public:
    View_BattleInfo(AOT::Views::IView* view, bool display);

private:
    engine::Handle<engine::Text> text_coinCount;
    engine::Handle<engine::Text> text_coinLimit;
    engine::Handle<engine::Text> text_expCount;
    engine::Handle<engine::Text> text_expLimit;
    engine::Handle<engine::Text> text_heroCount;
    engine::Handle<engine::Text> text_heroLimit;
    engine::Handle<engine::Text> text_machineCount;
    engine::Handle<engine::Text> text_machineLimit;
};
