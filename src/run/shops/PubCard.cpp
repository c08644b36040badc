/*
 * Builds a hero offer from the configuration row found at the call, so nothing of an earlier offer
 * carries over.
 */
#include "run/shops/PubCard.h"

#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/util/NumberText.h"

#include <stdexcept>

PubCard PubCard::FromId(int heroId) {
    const HeroData* row = Game::ConfigSO().HeroDataSO.GetHeroData(heroId);
    if (!row)
        throw std::out_of_range("PubCard: the hero table has no hero " + engine::FormatInt(heroId));
    return PubCard{HeroBaseInfo::From(*row)};
}
