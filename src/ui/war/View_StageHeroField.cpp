#include "ui/war/View_StageHeroField.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/log/Log.h"
#include "engine/ui/DragRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/controllers/StagePlayerSpawnController.h"
#include "run/stage/Stage.h"
#include "ui/UiBind.h"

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
    const engine::Lifetime life = view->GetView().Life().And(Life());
    for (std::string_view event : {GameEvents::Stage_TecHeroManager_HeroLimit_Update,
                                   GameEvents::Stage_TecHeroManager_HeroCount_Update})
        Game::RegEvent(event, life, [this](const AOT::Utls::ObjectBag&) { SetTecLimit(); });
}

View_StageHeroField::~View_StageHeroField() = default;

void View_StageHeroField::SetList(std::function<void()> onHeroDragging,
                                  std::function<void(int heroId)> showInfoWin) {
    stageHeroList->ClearList([](Prefab_StageHero& card) { card.Destroy(); });
    if (!Game::World().HasStage()) {
        engine::Log::Error("View_StageHeroField: the roster changed without a run");
        return;
    }
    const auto& roster = Game::World().Stage().StageHeroManager.StageHeroList();
    for (std::size_t i = 0; i < roster.size(); ++i) {
        const StageHero& hero = *roster[i];
        const int index = static_cast<int>(i);
        stageHeroList
            ->Instance([&](AOT::Views::View& copy) {
                return std::make_unique<Prefab_StageHero>(
                    &copy, index, hero.HeroId(),
                    [this](int at, const engine::PointerData& data, std::function<void()> reset) {
                        OnCardTrigger(at, data, std::move(reset));
                    },
                    [this] { return _isTecLimit; }, onHeroDragging, showInfoWin, scroll_cardField.Get());
            })
            .SetStageCard(hero);
    }
}

void View_StageHeroField::OnCardTrigger(int index, const engine::PointerData& data,
                                        std::function<void()> resetAction) {
    const auto& roster = Game::World().Stage().StageHeroManager.StageHeroList();
    if (index < 0 || static_cast<std::size_t>(index) >= roster.size()) {
        engine::Log::Error("View_StageHeroField: no roster hero at card " + engine::FormatInt(index));
        return;
    }
    Game::GetController<StagePlayerSpawnController>().SpawnCombatHeroToDrag(
        roster[static_cast<std::size_t>(index)]->HeroId(), data.position.x, data.position.y,
        std::move(resetAction));
}

void View_StageHeroField::SetTecLimit() {
    if (!Game::World().HasStage()) {
        engine::Log::Error("View_StageHeroField: a hero limit event without a run");
        return;
    }
    _isTecLimit = Game::World().Stage().Tec0EffectManager.IsTecLimit;
}
