/*
 * Both functions ask the running game for its stage handler and that handler for a fork; a null or
 * empty answer at any step falls through to the entropy-seeded generator.
 */
#include "battle/field/FieldRandom.h"

#include "battle/wave/StageHandler.h"
#include "core/game/Game.h"
#include "engine/util/Random.h"

std::unique_ptr<engine::IRandom> NewFieldRandom() {
    if (Game* game = Game::TryInstance())
        if (StageHandler* stageHandler = game->stageHandler.Get())
            if (std::unique_ptr<engine::IRandom> fork = stageHandler->ForkRandom())
                return fork;
    return std::make_unique<engine::Random>(engine::EntropySeed());
}

// The optional is tested, not the number, so a drawn 0 counts as a result.
int NewFieldDraw(int min, int maxExclusive) {
    if (Game* game = Game::TryInstance())
        if (StageHandler* stageHandler = game->stageHandler.Get())
            if (const std::optional<int> draw = stageHandler->DrawFromNewFork(min, maxExclusive))
                return *draw;
    return engine::Random(engine::EntropySeed()).Next(min, maxExclusive);
}
