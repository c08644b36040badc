#pragma once

// Target-finding radius in world units: the base and an equipment bonus that is a
// summed percentage of the base. The final value is clamped to 0.1..10.0.
class RadarRadius {
public:
    explicit RadarRadius(float initalRR);

    float GetFinalRR() const { return _finalRR; }
    // Adds percent to the summed percentage; exactly 0 changes nothing, a non-finite value is ignored.
    void AddEqRR(float percent);
    void ResetEqRR();
    void SetFinalRR();

    float FinalRR() const { return _finalRR; }
    float InitalRR() const { return _initalRR; }
    float EqRR() const { return _eqRRBonus; }

private:
    float _finalRR = 0.0f;
    float _initalRR = 0.0f;
    float _eqRRBonus = 0.0f; // the bonus itself
    float _eqRR = 0.0f;      // summed equipment percent
};
