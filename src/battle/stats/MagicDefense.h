#pragma once

// Percent removed from magic hits: the base and its layers. The final value is clamped to 0..90.
class MagicDefense {
public:
    explicit MagicDefense(int initalMD);

    int GetFinalMD() const { return _finalMD; }
    void AddEqMD(int eqMD); // absolute points
    void ResetEqMD();
    void SetFinalMD();

    int FinalMD() const { return _finalMD; }
    int InitalMD() const { return _initalMD; }
    int StarMD() const { return _starMD; }
    int GradeMD() const { return _gradeMD; }
    int EqMD() const { return _eqMD; }

private:
    int _finalMD = 0;
    int _initalMD = 0;
    int _starMD = 0;  // nothing writes it
    int _gradeMD = 0; // nothing writes it
    int _eqMD = 0;
};
