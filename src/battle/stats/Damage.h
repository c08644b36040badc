#pragma once

class CombatUnit;

// A unit's attack value: the base and its layers (star, grade, equipment, techs), each kept apart.
// The final value is recomputed after every layer change and never falls below 0.
class Damage {
public:
    explicit Damage(int initalDamage);

    int GetFinalDamage() const { return _finalDamage; }

    // Star and grade layers are replaced, not added to: trunc(factor x float(star x base)).
    void SetStarDamage(int star, float heroStarStats);
    void SetGradeDamage(int grade, float heroGradeStats);
    void AddEqDamage(int eqDamage);
    void ResetEqDamage();
    // Adds value to the tec count; the layer becomes trunc(factor x float(base x count)).
    void SetHeroTecDamage(int value, float heroTecEffectValue);
    void SetMachineTecDamage(int value, float machineTecEffectValue);
    void ResetTecDamage();
    void SetFinalDamage();

    int BulletDamage() const { return _bulletDamage; } // the last bullet computed from this unit
    int FinalDamage() const { return _finalDamage; }
    int InitalDamage() const { return _initalDamage; }
    int StarDamage() const { return _starDamage; }
    int GradeDamage() const { return _gradeDamage; }
    int EqDamage() const { return _eqDamage; }
    int TecDamage() const { return _tecDamage; }
    int TimesTecDamage() const { return _timesTecDamage; }
    int TecTimes() const { return _tecTimes; }

private:
    friend class CombatUnit; // writes the bullet scratch value
    void SetTecLayer(int value, float factor);

    int _bulletDamage = 0;
    int _finalDamage = 0;
    int _initalDamage = 0;
    int _starDamage = 0;
    int _gradeDamage = 0;
    int _eqDamage = 0;
    int _tecDamage = 0; // flat tec layer: nothing writes it
    int _timesTecDamage = 0;
    int _tecTimes = 0;
};
