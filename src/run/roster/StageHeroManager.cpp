#include "run/roster/StageHeroManager.h"

#include "battle/hero/CombatHero.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/routine/Routine.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"

#include <algorithm>

namespace {

// One hero of the field copy every 0.2 s of scaled time, the first at once. A unit that left the field (its
// handle is null) or whose hero left the roster is skipped; the roster is looked up again at every step.
engine::Routine GiveBattleStartExp(std::vector<engine::Handle<CombatHero>> heroes, int exp) {
    bool first = true;
    for (const engine::Handle<CombatHero>& handle : heroes) {
        if (!first)
            co_await engine::WaitSeconds{0.2};
        first = false;
        CombatHero* unit = handle.Get();
        if (!unit)
            continue;
        if (StageHero* hero = Game::World().Stage().StageHeroManager.GetStageHero(unit->HeroId()))
            hero->AddExpSelf(exp);
    }
}

} // namespace

void StageHeroManager::AddStageHeroList(int id) {
    if (StageHero* held = GetStageHero(id))
        held->AddNum();
    else
        _stageHeroList.push_back(std::make_unique<StageHero>(_stage, id));
    Game::SendEvent(GameEvents::Stage_StageHeroManager_Update);
}

void StageHeroManager::RemoveStageHeroList(const StageHero& stageHero) {
    auto it = std::find_if(_stageHeroList.begin(), _stageHeroList.end(),
                           [&](const std::unique_ptr<StageHero>& hero) { return hero.get() == &stageHero; });
    if (it != _stageHeroList.end())
        _stageHeroList.erase(it);
    Game::SendEvent(GameEvents::Stage_StageHeroManager_Update);
}

void StageHeroManager::ClearStageHeroList() {
    _stageHeroList.clear();
    Game::SendEvent(GameEvents::Stage_StageHeroManager_Update);
}

StageHero* StageHeroManager::GetStageHero(int id) const {
    for (const auto& hero : _stageHeroList)
        if (hero->HeroId() == id)
            return hero.get();
    return nullptr;
}

void StageHeroManager::SubStageCardReviveRounds() {
    for (const auto& hero : _stageHeroList)
        hero->SubReviveRounds();
}

void StageHeroManager::AddExp(int exp) {
    engine::StartRoutine(Game::Instance(),
                         GiveBattleStartExp(_stage.CombatHeroManager.CombatHeroHandles(), exp));
}
