/*
 * Shows the techs of the current run by throwing the whole list away and building it again at each
 * change event. The constructor prepares the list and subscribes; SetList() then copies the item
 * template once per tech and lets the copy fill itself.
 */
#include "ui/war/View_UpgradeTecField.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/log/Log.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"
#include "ui/war/View_UpgradeTecField_TecPrefab.h"

#include <vector>

View_UpgradeTecField::View_UpgradeTecField(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_UpgradeTecField") {
    _tecList = std::make_unique<AOT::BaseUis::ListViewUi<TecPrefab>>(view, "prefab_tec",
                                                                     "scroll_upgradeTecField", true, true);
    // The item template binds now, hidden: a renamed child stops the build here.
    // Bound once, hidden, and dropped: a broken item template stops the build here.
    [[maybe_unused]] const TecPrefab itemCheck(&view->Get<AOT::Views::View>("prefab_tec"), false);
    // Tied to the lives of both the view and this object, since the handler uses the captured
    // this.
    Game::RegEvent(GameEvents::Stage_TecManager_TecList_Update, view->GetView().Life().And(Life()),
                   [this](const AOT::Utls::ObjectBag&) { SetList(); });
}

View_UpgradeTecField::~View_UpgradeTecField() = default;

const std::vector<std::unique_ptr<View_UpgradeTecField::TecPrefab>>& View_UpgradeTecField::Items() const {
    return _tecList->List();
}

void View_UpgradeTecField::SetList() {
    // Cleared before the run is checked, so without a run the list ends up empty and does not keep
    // the techs of the last one.
    _tecList->ClearList([](TecPrefab& item) { item.Destroy(); });
    if (!Game::World().HasStage()) {
        engine::Log::Error("View_UpgradeTecField: the tech list changed without a run");
        return;
    }
    for (const auto& tec : Game::World().Stage().StageTecManager.TecList())
        _tecList->Instance([](AOT::Views::View& copy) { return std::make_unique<TecPrefab>(&copy, true); })
            .Set(*tec);
}
