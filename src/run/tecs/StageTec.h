#pragma once

#include "profile/cards/TecBaseInfo.h"

// A tech unlocked in the run, with its level and the values that level gives. The level limit is the level
// of the player's tech card of the same id, looked up again at every SetEffect.
class StageTec {
public:
    // The tech's row (TecDataSO.GetTecData; std::out_of_range when missing), level 0, then SetEffect.
    explicit StageTec(int tecId);

    // Recomputes the four values and the level limit for the current level.
    void SetEffect();

    int GetTecEffectA() const { return TecEffectA; }
    int GetTecEffectB() const { return TecEffectB; }
    int GetCostCoinNow() const { return CostCoinNow; }
    int GetCostExpNow() const { return CostExpNow; }

    ::TecBaseInfo TecBaseInfo;
    int TecEffectA = 0;  // effect at the current level
    int TecEffectB = 0;  // effect at the next level
    int CostCoinNow = 0; // coins for the next level
    int CostExpNow = 0;  // experience for the next level
    int Level = 0;
    int LevelLimit = 0;
};
