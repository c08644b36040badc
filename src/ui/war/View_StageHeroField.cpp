/*
 * Keeps a list of card views matched by position to the run's hero roster. SetList rebuilds at
 * once and MarkList leaves the rebuild to the mark; both store the callbacks first. A drag comes
 * back from a card as its index, which OnCardTrigger resolves to a hero id for the spawn
 * controller. Cards ask for the limit flag through a callback, so a limit event needs no rebuild.
 */
#include "ui/war/View_StageHeroField.h"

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

#include <algorithm>
#include <utility>
#include <vector>

View_StageHeroField::View_StageHeroField(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_StageHeroField") {
    stageHeroList = std::make_unique<AOT::BaseUis::ListViewUi<Prefab_StageHero>>(
        view, "prefab_stageHero", "scroll_stageHeroField", true, true);
    scroll_cardField = UiBind::Control<engine::ScrollView>(*view, "scroll_stageHeroField");
    // The card template binds now, hidden: a renamed child stops the build here, not at the first list event.
    // Bound once, hidden, and dropped: a broken item template stops the build here.
    [[maybe_unused]] const Prefab_StageHero itemCheck(&view->Get<AOT::Views::View>("prefab_stageHero"), -1, 0,
                                                      {}, {}, {}, {}, nullptr, false);
    // The mark and the event handlers capture this, so both get the view's lifetime combined with
    // this object's.
    const engine::Lifetime life = view->GetView().Life().And(Life());
    _listMark = std::make_unique<AOT::BaseUis::RebuildMark>(view->GetView().Owner().GetScene().GetEngine(),
                                                            life, [this] { Rebuild(); });
    // Reaching the limit depends on the limit and on the count, so a change of either one rereads
    // the flag.
    for (std::string_view event : {GameEvents::Stage_TecHeroManager_HeroLimit_Update,
                                   GameEvents::Stage_TecHeroManager_HeroCount_Update})
        Game::RegEvent(event, life, [this](const AOT::Utls::ObjectBag&) { SetTecLimit(); });
}

View_StageHeroField::~View_StageHeroField() = default;

void View_StageHeroField::SetList(std::function<void()> onHeroDragging,
                                  std::function<void(int heroId)> showInfoWin) {
    _onHeroDragging = std::move(onHeroDragging);
    _showInfoWin = std::move(showInfoWin);
    // Drops a rebuild still marked, since the direct one below already covers it; otherwise the
    // list would be rebuilt a second time.
    _listMark->Clear();
    Rebuild();
}

void View_StageHeroField::MarkList(std::function<void()> onHeroDragging,
                                   std::function<void(int heroId)> showInfoWin) {
    // When several calls fall in one frame, the callbacks of the last one are in force at the
    // rebuild.
    _onHeroDragging = std::move(onHeroDragging);
    _showInfoWin = std::move(showInfoWin);
    _listMark->Mark();
}

bool View_StageHeroField::ListPending() const {
    return _listMark->Pending();
}

const std::vector<std::unique_ptr<Prefab_StageHero>>& View_StageHeroField::Cards() {
    // Without the flush a caller could see cards whose number and order no longer fit the roster.
    _listMark->Flush();
    return stageHeroList->List();
}

void View_StageHeroField::Rebuild() {
    if (!Game::World().HasStage()) {
        stageHeroList->ClearList([](Prefab_StageHero& card) { card.Destroy(); });
        engine::Log::Error("View_StageHeroField: the roster changed without a run");
        return;
    }
    const auto& roster = Game::World().Stage().StageHeroManager.StageHeroList();
    const auto& cards = stageHeroList->List();
    // Counts the positions that have both a card and a hero. With 5 cards and 3 heroes it is 3:
    // three refills, two cards trimmed, none made. With 3 cards and 5 heroes it is again 3: three
    // refills, nothing to trim, and cards 3 and 4 are made.
    const std::size_t kept = std::min(cards.size(), roster.size());
    for (std::size_t i = 0; i < kept; ++i)
        cards[i]->Refill(static_cast<int>(i), *roster[i]);
    stageHeroList->TrimList(roster.size(), [](Prefab_StageHero& card) { card.Destroy(); });
    for (std::size_t i = kept; i < roster.size(); ++i) {
        const StageHero& hero = *roster[i];
        const int index = static_cast<int>(i);
        stageHeroList
            ->Instance([&](AOT::Views::View& copy) {
                // The outer lambda may capture locals by reference because it runs inside
                // Instance. The card keeps the inner ones, so they capture just this and take the
                // index or id as an argument. Going through the Run methods lets a refilled card
                // reach callbacks stored after it was made.
                return std::make_unique<Prefab_StageHero>(
                    &copy, index, hero.HeroId(),
                    [this](int at, const engine::PointerData& data, std::function<void()> reset) {
                        OnCardTrigger(at, data, std::move(reset));
                    },
                    [this] { return _isTecLimit; }, [this] { RunOnHeroDragging(); },
                    [this](int heroId) { RunShowInfoWin(heroId); }, scroll_cardField.Get());
            })
            .SetStageCard(hero);
    }
}

// Copies: a callback may replace the field's own.
void View_StageHeroField::RunOnHeroDragging() const {
    // Replacing a std::function while its target runs would destroy the code in use; the copy
    // lives until the call returns. An empty callback is skipped.
    if (const std::function<void()> run = _onHeroDragging)
        run();
}

void View_StageHeroField::RunShowInfoWin(int heroId) const {
    if (const std::function<void(int)> run = _showInfoWin)
        run(heroId);
}

void View_StageHeroField::OnCardTrigger(int index, const engine::PointerData& data,
                                        std::function<void()> resetAction) {
    const auto& roster = Game::World().Stage().StageHeroManager.StageHeroList();
    // The card holds a position, not a hero, so it is checked against the roster as it is now.
    // With 3 heroes, 0 to 2 pass; 3 or a negative index is logged and nothing is spawned.
    if (index < 0 || static_cast<std::size_t>(index) >= roster.size()) {
        engine::Log::Error("View_StageHeroField: no roster hero at card " + engine::FormatInt(index));
        return;
    }
    Game::GetController<StagePlayerSpawnController>().SpawnCombatHeroToDrag(
        roster[static_cast<std::size_t>(index)]->HeroId(), data.position.x, data.position.y,
        std::move(resetAction));
}

void View_StageHeroField::SetTecLimit() {
    // Without a run the flag keeps its last value.
    if (!Game::World().HasStage()) {
        engine::Log::Error("View_StageHeroField: a hero limit event without a run");
        return;
    }
    _isTecLimit = Game::World().Stage().Tec0EffectManager.IsTecLimit;
}
