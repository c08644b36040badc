/*
 * Builds a piece by copying its configured table row; Serial stays 0 until an EqManager numbers
 * the piece.
 */
#include "run/roster/Equipment.h"

#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/util/NumberText.h"

#include <stdexcept>

Equipment Equipment::FromId(int eqId) {
    const EqData* row = Game::ConfigSO().EqDataSO.GetEqData(eqId);
    if (!row)
        throw std::out_of_range("Equipment: the equipment table has no piece " + engine::FormatInt(eqId));
    return Equipment(*row);
}
