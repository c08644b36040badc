#pragma once

// Percent removed from physical hits: the base and its layers. The final value is clamped to 0..90.
class PhysicalDefense {
public:
    explicit PhysicalDefense(int initalPD);

    int GetFinalPD() const { return _finalPD; }
    void AddEqPD(int eqPD); // absolute points
    void ResetEqPD();
    void SetFinalPD();

    int FinalPD() const { return _finalPD; }
    int InitalPD() const { return _initalPD; }
    int StarPD() const { return _starPD; }
    int GradePD() const { return _gradePD; }
    int EqPD() const { return _eqPD; }

private:
    int _finalPD = 0;
    int _initalPD = 0;
    int _starPD = 0;  // nothing writes it
    int _gradePD = 0; // nothing writes it
    int _eqPD = 0;
};
