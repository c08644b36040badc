#pragma once

// The run's experience points, capped at ExpLimit by gains.
class StageExpManager {
public:
    explicit StageExpManager(int expLimit) : ExpLimit(expLimit) {}

    int ExpLimit = 0;
    int Exp = 0;

    // Exp := Config.StageExpInit; "Stage_StageExp_UpDate".
    void Reset();
    // Exp := min(Exp + exp, ExpLimit) (a value above the cap is pulled back to it); "Stage_StageExp_UpDate"
    // in every case. A negative amount is refused (logged, no change).
    void IncreaseExp(int exp);
    // Exp -= exp without a floor (the only spender tests first); "Stage_StageExp_UpDate". A negative amount
    // is refused (logged, no change).
    void DecreaseExp(int exp);
};
