#pragma once

// Attacks per 30 s (an attack clock waits 30 / final seconds): the base and an equipment bonus that is a
// summed percentage of the base. The final value is clamped to 1.0..60.0.
class AttackSpeed {
public:
    explicit AttackSpeed(float initalAS);

    float GetFinalAS() const { return _finalAS; }
    // Adds percent to the summed percentage; exactly 0 changes nothing, a non-finite value is ignored.
    void AddEqAS(float percent);
    void ResetEqAS();
    void SetFinalAS();

    float FinalAS() const { return _finalAS; }
    float InitalAS() const { return _initalAS; }
    float EqAS() const { return _eqASBonus; }

private:
    float _finalAS = 0.0f;
    float _initalAS = 0.0f;
    float _eqASBonus = 0.0f; // the bonus itself
    float _eqAS = 0.0f;      // summed equipment percent
};
