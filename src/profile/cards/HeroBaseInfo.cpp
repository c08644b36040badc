/*
 * Holds a hero's description together with a private base copy of the five values that can be
 * modified. The modifiers here write the public value from the base copy, and ResetModifiers
 * restores all five.
 */
#include "profile/cards/HeroBaseInfo.h"

#include "core/data/DesignRecords.h"

#include <utility>

// The last five arguments are stored twice, once as the public value and once as the base.
HeroBaseInfo::HeroBaseInfo(int heroId, int groupId, int quality, std::string name,
                           std::vector<std::string> words, int cardSpriteId, int combatSpriteId,
                           ::CombatHeroClass combatHeroClass, int price, int reviveRound, int eqMax,
                           float skillCooldown, int consumeEnergy)
    : HeroId(heroId), GroupId(groupId), Quality(quality), Name(std::move(name)), Words(std::move(words)),
      CardSpriteId(cardSpriteId), CombatSpriteId(combatSpriteId), CombatHeroClass(combatHeroClass),
      Price(price), ReviveRound(reviveRound), EqMax(eqMax), SkillCooldown(skillCooldown),
      ConsumeEnergy(consumeEnergy), _price(price), _reviveRound(reviveRound), _eqMax(eqMax),
      _skillCooldown(skillCooldown), _consumeEnergy(consumeEnergy) {}

HeroBaseInfo HeroBaseInfo::From(const HeroData& row) {
    return HeroBaseInfo(row.HeroId, row.GroupId, row.Quality, row.Name, row.Words, row.CardSpriteId,
                        row.CombatSpriteId, row.CombatHeroClass, row.StagePrice, row.ReviveRound, row.EqMax,
                        row.SkillCooldown, row.ConsumeEnergy);
}

// A base of 10 gives 7, however often this is called.
void HeroBaseInfo::SubtractPrice() {
    Price = _price - 3;
}

void HeroBaseInfo::SubtractReviveRound() {
    ReviveRound = _reviveRound - 1;
}

// Shares EqMax with AddEqMaxValueByUpStar, and the later call wins: with base 2 and star 3 this
// gives 7, the other 5.
void HeroBaseInfo::AddEqMax(int star) {
    EqMax = _eqMax + star + 2;
}

void HeroBaseInfo::ReduceSkillCooldown() {
    SkillCooldown = _skillCooldown * 0.7f;
}

void HeroBaseInfo::AddEqMaxValueByUpStar(int star) {
    EqMax = _eqMax + star;
}

// Undoes every modifier at once; a single one cannot be taken back alone.
void HeroBaseInfo::ResetModifiers() {
    Price = _price;
    ReviveRound = _reviveRound;
    EqMax = _eqMax;
    SkillCooldown = _skillCooldown;
    ConsumeEnergy = _consumeEnergy;
}
