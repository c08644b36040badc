#pragma once

#include "battle/stats/CombatUnitData.h"
#include "profile/cards/HeroBaseInfo.h"

class HeroDataSO;
class IProfileServices;

// The player's card of one hero: its star (0 = locked) and the duplicates held, which pay for the next star.
class HeroCard {
public:
    // Built from the hero's table row at star 0 with no duplicates; throws std::out_of_range without a row.
    HeroCard(IProfileServices& services, int heroId);

    void Init(int heroCardStar, int heroCardNum);
    void AddCount(int count); // may be negative (paying duplicates); refuses a result below zero or overflow
    // Star + 1, then "P_HeroCard_Update" and "P_HeroCardManager_Update".
    void AddStar();

    int HeroCardStar() const { return _heroCardStar; }
    int HeroCardCount() const { return _heroCardCount; }

    ::HeroBaseInfo HeroBaseInfo;
    const ::CombatUnitData CombatUnitData;

private:
    HeroCard(IProfileServices& services, const HeroData& row);

    IProfileServices* _services;
    int _heroCardStar = 0;
    int _heroCardCount = 0;
};
