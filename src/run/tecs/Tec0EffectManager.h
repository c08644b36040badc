#pragma once

class StageTecManager;

// The limit of heroes on the field (tech 0) and the count of heroes there.
class Tec0EffectManager {
public:
    explicit Tec0EffectManager(const StageTecManager& stageTecManager) : _stageTecManager(stageTecManager) {}

    int HeroLimit = 0;
    int HeroCount = 0;
    bool IsTecLimit = false; // HeroCount >= HeroLimit

    // HeroLimit := tech 0's TecEffectA (nothing when tech 0 is not unlocked);
    // "Stage_TecHeroManager_HeroLimit_Update".
    void SetTecEffect();
    void SetHeroCount(int heroCount); // "Stage_TecHeroManager_HeroCount_Update"
    void Reset() { SetTecEffect(); }

private:
    const StageTecManager& _stageTecManager;
};
