/*
 * Lists the store's equipment and hands a picked piece to one hero. The owner names the hero by id
 * through SetStageHero, and the store event or a direct SetList call rebuilds the items. A pick
 * runs Take, which changes roster and store through the stage controller, and then the callback
 * that closes the window.
 */
#include "ui/war/View_EquipField.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/controllers/StageController.h"
#include "run/roster/StageHero.h"
#include "run/stage/Stage.h"
#include "ui/war/Prefab_EquipFieldEq.h"
#include "ui/war/StageHeroLookup.h"

#include <vector>

View_EquipField::View_EquipField(AOT::Views::IView* view, std::function<void()> closeWin, bool display)
    : UiBase(view, display, "View_EquipField"), _closeWin(std::move(closeWin)) {
    eqList = std::make_unique<AOT::BaseUis::ListViewUi<Prefab_Eq>>(view, "prefab_eq", "scroll_equipField",
                                                                   true, true);
    // Bound once, hidden, and dropped: a broken item template stops the build here.
    [[maybe_unused]] const Prefab_Eq itemCheck(&view->Get<AOT::Views::View>("prefab_eq"), false);
    Game::RegEvent(GameEvents::Stage_EqStore_Set, view->GetView().Life().And(Life()),
                   [this](const AOT::Utls::ObjectBag&) { SetList(); });
}

View_EquipField::~View_EquipField() = default;

void View_EquipField::SetList() {
    // Emptied before the run is tested, so without a world or a run the list ends up empty, with
    // no error logged.
    eqList->ClearList([](Prefab_Eq& item) { item.Destroy(); });
    ::World* world = Game::TryWorld();
    if (!world || !world->HasStage())
        return;
    // A copy: taking an offer rebuilds this list from inside the click.
    const std::vector<Equipment> offers = world->Stage().EqStoreManager.EqStoreList;
    for (const Equipment& offer : offers) {
        Prefab_Eq& item =
            eqList->Instance([](AOT::Views::View& copy) { return std::make_unique<Prefab_Eq>(&copy); });
        item.SetPrefab(offer);
        // The offer is captured by value because the local copy of the list ends with this call.
        // The item's object is held by handle, so it can be tested later for having been
        // destroyed.
        item.OnSelect(Life(),
                      [this, offer, object = engine::Handle<engine::GameObject>(&item.GetGameObject())] {
                          Take(offer, object);
                          if (_closeWin)
                              _closeWin();
                      });
    }
}

void View_EquipField::Take(const Equipment& offer, const engine::Handle<engine::GameObject>& item) {
    StageController& controller = Game::GetController<StageController>();
    // The hero is looked up at the pick, so a change of _stageHero after the list was built
    // counts. With no id set, the lookup gives null as well.
    if (StageHero* hero = StageHeroLookup::Find(_stageHero))
        controller.AddEq(*hero, offer.EqId);
    else
        engine::Log::Warning("View_EquipField: the pick's hero is no longer in the roster; offer " +
                             engine::FormatInt(offer.EqId) + " given to nobody");
    // Runs in both cases: an offer that found no hero leaves the store too.
    controller.RemoveEqStore(offer);
    // The handle is empty if a rebuild has already destroyed the item.
    if (engine::GameObject* object = item.Get())
        object->Destroy();
}
