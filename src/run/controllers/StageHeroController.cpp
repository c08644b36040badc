/*
 * Changes roster heroes through the StageHeroManager of the current run, reached by the stored
 * world function. Removal hands the given hero straight on, while a status change first looks the
 * hero up by id.
 */
#include "run/controllers/StageHeroController.h"

#include "core/game/Game.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"

StageHeroController::StageHeroController()
    : StageHeroController([]() -> ::World& { return Game::World(); }) {}

StageHeroController::StageHeroController(std::function<::World&()> world) : _world(std::move(world)) {}

::Stage& StageHeroController::Stage() {
    return _world().Stage();
}

void StageHeroController::RemoveStageCardList(const StageHero& stageHero) {
    Stage().StageHeroManager.RemoveStageHeroList(stageHero);
}

void StageHeroController::SetStageCardStatus(int heroId, StageCardStatus status) {
    StageHero* hero = Stage().StageHeroManager.GetStageHero(heroId);
    // An id without a roster entry is logged and left, since the pointer is used right after.
    if (!hero) {
        engine::Log::Warning("StageHeroController.SetStageCardStatus: no roster hero " +
                             engine::FormatInt(heroId));
        return;
    }
    hero->SetStageCardStatus(status);
}
