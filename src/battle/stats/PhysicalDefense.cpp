/*
 * Sums the physical defence layers and limits just the result, never the stored layers.
 */
#include "battle/stats/PhysicalDefense.h"

#include "battle/stats/StatMath.h"

#include <cstdint>

PhysicalDefense::PhysicalDefense(int initalPD) : _initalPD(initalPD) {
    SetFinalPD();
}

void PhysicalDefense::AddEqPD(int eqPD) {
    _eqPD = StatMath::ClampToInt(std::int64_t{_eqPD} + eqPD);
    SetFinalPD();
}

void PhysicalDefense::ResetEqPD() {
    _eqPD = 0;
    SetFinalPD();
}

void PhysicalDefense::SetFinalPD() {
    std::int64_t sum = std::int64_t{_initalPD} + _starPD + _gradePD + _eqPD;
    // Base 10 with equipment -25 gives 0, and the layer keeps -25, so a later +20 gives 5.
    _finalPD = static_cast<int>(sum < 0 ? 0 : (sum > 90 ? 90 : sum));
}
