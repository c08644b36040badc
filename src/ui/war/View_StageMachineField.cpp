/*
 * Shows one card per machine in the run's catalogue and turns a card drag into a machine spawn.
 * SetList and MarkList both store the callbacks and end in Rebuild, at once or through the mark.
 * Rebuild makes the cards anew instead of refilling them, so the callbacks can be handed to the
 * cards directly. The card's index links the two sides: it is set in Rebuild and resolved against
 * the catalogue again in OnCardTrigger.
 */
#include "ui/war/View_StageMachineField.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/DragRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/controllers/StagePlayerSpawnController.h"
#include "run/stage/Stage.h"
#include "ui/UiBind.h"

#include <utility>
#include <vector>

View_StageMachineField::View_StageMachineField(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_StageMachineField") {
    stageMachineList = std::make_unique<AOT::BaseUis::ListViewUi<Prefab_StageMachine>>(
        view, "prefab_stageMachine", "scroll_stageMachineField", true, true);
    scroll_cardField = UiBind::Control<engine::ScrollView>(*view, "scroll_stageMachineField");
    // The card template binds now, hidden: a renamed child stops the build here, not at the first list event.
    // Bound once, hidden, and dropped: a broken item template stops the build here.
    [[maybe_unused]] const Prefab_StageMachine itemCheck(&view->Get<AOT::Views::View>("prefab_stageMachine"),
                                                         -1, 0, {}, {}, {}, {}, nullptr, false);
    // Rebuild and SetTecLimit run later through this, so the mark and the events are bound to the
    // view's lifetime together with this object's.
    const engine::Lifetime life = view->GetView().Life().And(Life());
    _listMark = std::make_unique<AOT::BaseUis::RebuildMark>(view->GetView().Owner().GetScene().GetEngine(),
                                                            life, [this] { Rebuild(); });
    // Either a new limit or a new count can change whether the limit is reached, so both events
    // lead to the same reread.
    for (std::string_view event : {GameEvents::Stage_TecMachineManager_MachineLimit_Update,
                                   GameEvents::Stage_TecMachineManager_MachineCount_Update})
        Game::RegEvent(event, life, [this](const AOT::Utls::ObjectBag&) { SetTecLimit(); });
}

View_StageMachineField::~View_StageMachineField() = default;

void View_StageMachineField::SetList(std::function<void()> onMachineDragging,
                                     std::function<void(int machineId)> showInfoWin) {
    // Stored before the rebuild because the new cards receive these members while they are being
    // made.
    _onMachineDragging = std::move(onMachineDragging);
    _showInfoWin = std::move(showInfoWin);
    // The rebuild below makes a marked one pointless; clearing it saves destroying and making the
    // same cards twice.
    _listMark->Clear();
    Rebuild();
}

void View_StageMachineField::MarkList(std::function<void()> onMachineDragging,
                                      std::function<void(int machineId)> showInfoWin) {
    _onMachineDragging = std::move(onMachineDragging);
    _showInfoWin = std::move(showInfoWin);
    // The existing cards stay in place until the mark runs, still with the callbacks they were
    // made with.
    _listMark->Mark();
}

bool View_StageMachineField::ListPending() const {
    return _listMark->Pending();
}

const std::vector<std::unique_ptr<Prefab_StageMachine>>& View_StageMachineField::Cards() {
    // Runs a marked rebuild first, which destroys the old cards, so card pointers taken from an
    // earlier call must not be used after this one.
    _listMark->Flush();
    return stageMachineList->List();
}

void View_StageMachineField::Rebuild() {
    // Clearing comes before the run check, so the list ends up empty when there is no run.
    stageMachineList->ClearList([](Prefab_StageMachine& card) { card.Destroy(); });
    if (!Game::World().HasStage()) {
        engine::Log::Error("View_StageMachineField: the catalogue changed without a run");
        return;
    }
    const auto& catalogue = Game::World().Stage().StageMachineManager.StageMachineList();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const StageMachine& machine = *catalogue[i];
        const int index = static_cast<int>(i);
        stageMachineList
            ->Instance([&](AOT::Views::View& copy) {
                // The callbacks are passed as they are now, so a later change reaches the cards
                // through the next rebuild. The limit is passed as a function instead, so a card
                // gets the current flag whenever it asks.
                return std::make_unique<Prefab_StageMachine>(
                    &copy, index, machine.MachineBaseInfo.MachineId,
                    [this](int at, const engine::PointerData& data, std::function<void()> reset) {
                        OnCardTrigger(at, data, std::move(reset));
                    },
                    [this] { return _isTecLimit; }, _onMachineDragging, _showInfoWin, scroll_cardField.Get());
            })
            .SetStageCard(machine);
    }
}

void View_StageMachineField::OnCardTrigger(int index, const engine::PointerData& data,
                                           std::function<void()> resetAction) {
    const auto& catalogue = Game::World().Stage().StageMachineManager.StageMachineList();
    // The catalogue may differ from the one the card was made from. With 4 machines, 0 to 3 pass;
    // 4 or a negative index is logged and nothing is spawned. The sign is tested before the cast
    // to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= catalogue.size()) {
        engine::Log::Error("View_StageMachineField: no catalogue machine at card " +
                           engine::FormatInt(index));
        return;
    }
    // The position picks the machine id, and the pointer's position tells the controller where to
    // make it. The reset goes along, so from here the controller holds it.
    Game::GetController<StagePlayerSpawnController>().SpawnCombatMachineToDrag(
        catalogue[static_cast<std::size_t>(index)]->MachineBaseInfo.MachineId, data.position.x,
        data.position.y, std::move(resetAction));
}

void View_StageMachineField::SetTecLimit() {
    // An event without a run is logged and leaves the flag unchanged.
    if (!Game::World().HasStage()) {
        engine::Log::Error("View_StageMachineField: a machine limit event without a run");
        return;
    }
    _isTecLimit = Game::World().Stage().Tec1EffectManager.IsTecLimit;
}
