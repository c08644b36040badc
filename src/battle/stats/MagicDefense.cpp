/*
 * Sums the magic defence layers and limits just the result.
 */
#include "battle/stats/MagicDefense.h"

#include "battle/stats/StatMath.h"

#include <cstdint>

MagicDefense::MagicDefense(int initalMD) : _initalMD(initalMD) {
    SetFinalMD();
}

void MagicDefense::AddEqMD(int eqMD) {
    _eqMD = StatMath::ClampToInt(std::int64_t{_eqMD} + eqMD);
    SetFinalMD();
}

void MagicDefense::ResetEqMD() {
    _eqMD = 0;
    SetFinalMD();
}

void MagicDefense::SetFinalMD() {
    std::int64_t sum = std::int64_t{_initalMD} + _starMD + _gradeMD + _eqMD;
    // Base 80 with equipment 30 gives 90, but the layer keeps 30, so a later -15 gives 95, still
    // 90.
    _finalMD = static_cast<int>(sum < 0 ? 0 : (sum > 90 ? 90 : sum));
}
