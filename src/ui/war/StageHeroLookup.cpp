/*
 * Turns an optional hero id into the current run's roster entry, testing id, world and run before
 * anything is dereferenced.
 */
#include "ui/war/StageHeroLookup.h"

#include "core/game/Game.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"

namespace StageHeroLookup {

StageHero* Find(std::optional<int> heroId) {
    ::World* world = Game::TryWorld();
    if (!heroId || !world || !world->HasStage())
        return nullptr;
    return world->Stage().StageHeroManager.GetStageHero(*heroId);
}

} // namespace StageHeroLookup
