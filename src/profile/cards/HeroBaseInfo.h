#pragma once

#include "core/data/DataEnums.h"

#include <string>
#include <vector>

struct HeroData;

// A hero's fixed description with the values a run may modify. Each owner (a profile card, a run hero)
// builds its own; every modifier recomputes from the base copy, so repeated calls do not stack.
class HeroBaseInfo {
public:
    HeroBaseInfo(int heroId, int groupId, int quality, std::string name, std::vector<std::string> words,
                 int cardSpriteId, int combatSpriteId, ::CombatHeroClass combatHeroClass, int price,
                 int reviveRound, int eqMax, float skillCooldown, int consumeEnergy);
    // Built from the hero's table row (the row's StagePrice is the in-run price).
    static HeroBaseInfo From(const HeroData& row);

    void SubtractPrice();       // Price := base - 3
    void SubtractReviveRound(); // ReviveRound := base - 1
    void AddEqMax(int star);    // EqMax := base + star + 2
    void ReduceSkillCooldown(); // SkillCooldown := base x 0.7
    // ConsumeEnergy := base - 1, then "Stage_StageHeroConsumeEnergy_Updat" on the game's bus.
    void SubtractConsumeEnergy();
    void AddEqMaxValueByUpStar(int star); // EqMax := base + star
    // Price, ReviveRound, EqMax, SkillCooldown and ConsumeEnergy back to their base values (no event).
    void ResetModifiers();

    int HeroId;
    int GroupId;
    int Quality;
    std::string Name;
    std::vector<std::string> Words;
    int CardSpriteId;
    int CombatSpriteId;
    ::CombatHeroClass CombatHeroClass;
    int Price;
    int ReviveRound;
    int EqMax;
    float SkillCooldown;
    int ConsumeEnergy;

private:
    int _price;
    int _reviveRound;
    int _eqMax;
    float _skillCooldown;
    int _consumeEnergy;
};
