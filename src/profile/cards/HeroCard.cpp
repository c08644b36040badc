/*
 * Builds a hero's card from its table row and changes its star and duplicate count. Changes go
 * through CheckedAmount, while Init sets both numbers directly.
 */
#include "profile/cards/HeroCard.h"

#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "engine/util/NumberText.h"
#include "profile/wealth/CheckedAmount.h"
#include "profile/world/IProfileServices.h"

#include <stdexcept>

namespace {
const HeroData& HeroRow(IProfileServices& services, int heroId) {
    const HeroData* row = services.ConfigSO().HeroDataSO.GetHeroData(heroId);
    if (!row)
        throw std::out_of_range("HeroCard: the hero table has no hero " + engine::FormatInt(heroId));
    return *row;
}
} // namespace

// The row is looked up before delegating, so an unknown hero throws before a member is built.
HeroCard::HeroCard(IProfileServices& services, int heroId) : HeroCard(services, HeroRow(services, heroId)) {}

HeroCard::HeroCard(IProfileServices& services, const HeroData& row)
    : HeroBaseInfo(HeroBaseInfo::From(row)), CombatUnitData(row.ToCombatUnitData()), _services(&services) {}

void HeroCard::Init(int heroCardStar, int heroCardNum) {
    _heroCardStar = heroCardStar;
    _heroCardCount = heroCardNum;
}

// With 3 held, a count of -2 leaves 1. No event is sent.
void HeroCard::AddCount(int count) {
    _heroCardCount = CheckedAmount::Change(_heroCardCount, count, "HeroCard.AddCount");
}

// The star rises before the events, so listeners read the new value. Duplicates are not paid here.
void HeroCard::AddStar() {
    _heroCardStar = CheckedAmount::Add(_heroCardStar, 1, "HeroCard.AddStar");
    _services->SendEvent(GameEvents::P_HeroCard_Update);
    _services->SendEvent(GameEvents::P_HeroCardManager_Update);
}
