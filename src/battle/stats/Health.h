#pragma once

#include "battle/stats/DamageType.h"
#include "engine/base/Event.h"

// A unit's hit points and maximum: the base maximum and its layers (star, grade, equipment, techs).
// Applies hits, self-inflicted costs and heals to HP and tells its listeners, synchronously and in
// subscription order. A change of the maximum leaves HP as it is and raises OnHealthChanged.
class Health {
public:
    explicit Health(int initalHPMax);
    Health(const Health&) = delete;
    Health& operator=(const Health&) = delete;

    // HP back to the maximum; OnHealthChanged(1).
    void ResetHP();
    int GetFinalHPMax() const { return _finalHPMax; }

    void SetStarHPMax(int star, float heroStarStats);
    void SetGradeHPMax(int grade, float heroGradeStats);
    void AddEqHPMax(int eqHPMax);
    void RestEqHPMax();
    void SetHeroTecHPMax(int value, float heroTecEffectValue);
    void SetMachineTecHPMax(int value, float machineTecEffectValue);
    void ResetTecHPMax();
    void SetFinalHPMax(); // recomputes only; raises nothing

    // Removes trunc((1 - defence / 100) x damage) of the hit's type, HP floored at 0. Returns the computed
    // amount, also when fewer hit points were left. A type other than Physical or Magic removes 0.
    int TakeDamage(::DamageType type, int damage, int pD, int mD);
    // damage >= 0: that many hit points; damage < 0: -damage percent of the maximum. No defence applies.
    void TakeDamageBySelf(int damage);
    // healValue < 0 heals -healValue percent of the maximum. HP is capped at the maximum.
    void AddHP(int healValue);

    // Asks the memory for what a hit's raises read first (OnTakeDamage's and OnHealthChanged's handlers).
    [[gnu::always_inline]] void PrefetchHit() const {
        OnTakeDamage.PrefetchRaise();
        OnHealthChanged.PrefetchRaise();
    }

    int HP() const { return _hp; }
    int FinalHPMax() const { return _finalHPMax; }
    int InitalHPMax() const { return _initalHPMax; }
    int StarHPMax() const { return _starHPMax; }
    int GradeHPMax() const { return _gradeHPMax; }
    int EqHPMax() const { return _eqHPMax; }
    int TecHPMax() const { return _tecHPMax; }
    int TimesTecHPMax() const { return _timesTecHPMax; }
    int TecTimes() const { return _tecTimes; }

    engine::Event<::DamageType, int> OnTakeDamage; // type, amount removed (a cost: its argument)
    engine::Event<int> OnRestoreHP;                // amount asked for, before the cap
    engine::Event<float> OnHealthChanged;          // HP / maximum

private:
    void MaxChanged();
    void SetTecLayer(int value, float factor);
    void RaiseHealthChanged();
    int PercentOfMax(int percent) const;

    int _hp = 0;
    int _finalHPMax = 0;
    int _initalHPMax = 0;
    int _starHPMax = 0;
    int _gradeHPMax = 0;
    int _eqHPMax = 0;
    int _tecHPMax = 0; // flat tec layer: nothing writes it
    int _timesTecHPMax = 0;
    int _tecTimes = 0;
};
