/*
 * Turns an id into its design row by asking the matching config table for a pointer and throwing
 * when that is null. Callers get a reference to the table's row, not a copy, and need no null
 * check.
 */
#include "ui/UiLookups.h"

#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/util/NumberText.h"

#include <stdexcept>

namespace UiLookups {

const HeroData& Hero(int heroId) {
    const HeroData* hero = Game::ConfigSO().HeroDataSO.GetHeroData(heroId);
    if (!hero)
        throw std::out_of_range("hero " + engine::FormatInt(heroId) + " is not in the hero table");
    return *hero;
}

const TecData& Tec(int tecId) {
    const TecData* tec = Game::ConfigSO().TecDataSO.GetTecData(tecId);
    if (!tec)
        throw std::out_of_range("tech " + engine::FormatInt(tecId) + " is not in the tech table");
    return *tec;
}

} // namespace UiLookups
