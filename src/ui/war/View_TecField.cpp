/*
 * Draws unlock candidates from the run's tech manager and makes one list item for each successful
 * draw. The items handle their own clicks; this class hands them the close callback and the tech
 * id.
 */
#include "ui/war/View_TecField.h"

#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/log/Log.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"
#include "ui/war/View_TecField_TecPrefab.h"

#include <optional>

namespace {

constexpr int kCandidates = 3;

} // namespace

View_TecField::View_TecField(AOT::Views::IView* view, bool display) : UiBase(view, display, "View_TecField") {
    tecList = std::make_unique<AOT::BaseUis::ListViewUi<TecPrefab>>(view, "view_unlockTecPrefab",
                                                                    "scroll_tecField", true, true);
    // A temporary, built and dropped at once, so a template with a broken binding fails here and
    // not at the first draw. The empty callback adds no listener to the template's button.
    TecPrefab(&view->Get<AOT::Views::View>("view_unlockTecPrefab"), {}, false);
}

View_TecField::~View_TecField() = default;

const std::vector<std::unique_ptr<View_TecField::TecPrefab>>& View_TecField::Items() const {
    return tecList->List();
}

int View_TecField::SetTecList(std::function<void()> closeWin) {
    tecList->ClearList([](TecPrefab& item) { item.Destroy(); });
    if (!Game::World().HasStage()) {
        engine::Log::Error("View_TecField: candidates drawn without a run");
        return 0;
    }
    StageTecManager& tecs = Game::World().Stage().StageTecManager;
    for (int i = 0; i < kCandidates; ++i) {
        const std::optional<int> tecId = tecs.RandomGetUnlockedTec();
        // An empty draw is skipped, so two hits and one miss return 2.
        if (!tecId)
            continue;
        // Each item gets its own copy of closeWin; moving it would leave the later items without
        // one.
        tecList
            ->Instance(
                [&](AOT::Views::View& copy) { return std::make_unique<TecPrefab>(&copy, closeWin, true); })
            .SetTecPrefab(*tecId);
    }
    return static_cast<int>(tecList->List().size());
}
