#pragma once

// The run's coins. Gains are not clamped (a purse just below its limit may end above it); a purse at or above
// the limit loses the gain with tip 26.
class StageCoinManager {
public:
    explicit StageCoinManager(int coinLimit) : CoinLimit(coinLimit) {}

    int CoinLimit = 0;
    int CoinCount = 0;

    // CoinCount := Config.StageCoinInit; "Stage_StageCoin_UpDate".
    void Reset();
    // Tip 25 and "Stage_StageCoin_UpDate" below the limit; tip 26 only at or above it. A negative amount is
    // refused (logged, no change).
    void IncreaseCoinCount(int coinCount);
    // Pays cost: false with tip 24 when short (nothing changes); else "Stage_StageCoin_UpDate" and true.
    // A negative cost is refused with false (logged, no change).
    bool DecreaseCoinCount(int cost);
};
