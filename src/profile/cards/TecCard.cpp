/*
 * Builds a player's tech card from its table row and changes level and duplicates through checked
 * arithmetic. Init writes the given values as they are. Init and AddCount stay silent, while
 * AddLevel sends events.
 */
#include "profile/cards/TecCard.h"

#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "engine/util/NumberText.h"
#include "profile/wealth/CheckedAmount.h"
#include "profile/world/IProfileServices.h"

#include <stdexcept>

namespace {
// Throws while the card is still being built, so no card exists without a table row.
const TecData& TecRow(IProfileServices& services, int tecId) {
    const TecData* row = services.ConfigSO().TecDataSO.GetTecData(tecId);
    if (!row)
        throw std::out_of_range("TecCard: the tech table has no tech " + engine::FormatInt(tecId));
    return *row;
}
} // namespace

TecCard::TecCard(IProfileServices& services, int tecId)
    : TecBaseInfo(TecBaseInfo::From(TecRow(services, tecId))), _services(&services) {}

void TecCard::Init(int level, int count) {
    _tecCardLevel = level;
    _tecCardCount = count;
}

void TecCard::AddCount(int count) {
    _tecCardCount = CheckedAmount::Change(_tecCardCount, count, "TecCard.AddCount");
}

void TecCard::AddLevel() {
    // The level changes before the events go out, so a listener that reads the card sees the new
    // level.
    _tecCardLevel = CheckedAmount::Add(_tecCardLevel, 1, "TecCard.AddLevel");
    _services->SendEvent(GameEvents::P_TecCard_Update);
    _services->SendEvent(GameEvents::P_TecCardManager_Update);
}
