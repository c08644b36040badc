#pragma once

#include "profile/cards/TecBaseInfo.h"

class IProfileServices;

// The player's card of one tech: its level (0 = locked) and the duplicates held.
class TecCard {
public:
    // Built from the tech's table row at level 0 with no duplicates; throws std::out_of_range without a row.
    TecCard(IProfileServices& services, int tecId);

    void Init(int level, int count);
    void AddCount(int count); // may be negative; refuses a result below zero or overflow
    // Level + 1, then "P_TecCard_Update" and "P_TecCardManager_Update".
    void AddLevel();

    int TecCardLevel() const { return _tecCardLevel; }
    int TecCardCount() const { return _tecCardCount; }

    ::TecBaseInfo TecBaseInfo;

private:
    IProfileServices* _services;
    int _tecCardLevel = 0;
    int _tecCardCount = 0;
};
