/*
 * Mirrors the run's hero offers as a list of items. The event handler calls SetPubCardList, which
 * drops the old items and builds new ones from the run; a buy click goes to the stage controller,
 * not back through this view. Items are never patched in place.
 */
#include "ui/war/View_CardField.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/log/Log.h"
#include "profile/world/World.h"
#include "run/controllers/StageController.h"
#include "run/shops/PubCard.h"
#include "run/stage/Stage.h"
#include "ui/war/View_CardField_PubCardPrefab.h"

#include <vector>

View_CardField::View_CardField(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_CardField") {
    pubCardList = std::make_unique<AOT::BaseUis::ListViewUi<PubCardPrefab>>(view, "prefab_pubCard",
                                                                            "scroll_cardField", true, true);
    // Bound once, hidden, and dropped: a broken item template stops the build here.
    [[maybe_unused]] const PubCardPrefab itemCheck(&view->Get<AOT::Views::View>("prefab_pubCard"), false);
    // Bound to both the view's life and this object's, because the handler captures this.
    Game::RegEvent(GameEvents::Stage_PubCardList_Set, view->GetView().Life().And(Life()),
                   [this](const AOT::Utls::ObjectBag&) { SetPubCardList(); });
}

// Defined here, where PubCardPrefab is a complete type; the header only declares it.
View_CardField::~View_CardField() = default;

const std::vector<std::unique_ptr<View_CardField::PubCardPrefab>>& View_CardField::Items() const {
    return pubCardList->List();
}

void View_CardField::SetPubCardList() {
    // Cleared before the run is tested, so offers of a finished run don't stay on screen.
    pubCardList->ClearList([](PubCardPrefab& item) { item.Destroy(); });
    if (!Game::World().HasStage()) {
        engine::Log::Error("View_CardField: the offers changed without a run");
        return;
    }
    // A copy: a purchase rebuilds this list from inside the click.
    const std::vector<PubCard> offers = Game::World().Stage().PubCardManager.PubCardList;
    // The buy callback captures nothing, so it stays valid when the list that created it is
    // rebuilt.
    for (const PubCard& offer : offers)
        pubCardList
            ->Instance([](AOT::Views::View& copy) { return std::make_unique<PubCardPrefab>(&copy, true); })
            .SetCardPrefab(
                offer, [](const PubCard& card) { Game::GetController<StageController>().TakePubCard(card); });
}
