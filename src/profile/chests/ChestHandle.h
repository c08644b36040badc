#pragma once

#include "profile/chests/ChestRewardData.h"

#include <vector>

class IProfileServices;
class HeroCardManager;
class TecCardManager;

// Draws chest rewards; every draw uses a new random generator. Kind k draws the heroes and techs of group k.
class ChestHandle {
public:
    explicit ChestHandle(IProfileServices& services) : _services(&services) {}

    std::vector<ChestRewardData> OpenChest(int chestId, int chestNumber, const HeroCardManager& heroCards,
                                           const TecCardManager& tecCards);
    // Currencies from the tuning ranges (max exclusive); one duplicate with the row's ChestPro chance for
    // each hero of the group whose card is below star 5 and each tech whose card is at level 10 or less (a
    // pair with 0 is kept); one further chest of each kind 0 to 3 with the ChestChestPro chance. Throws
    // std::out_of_range when such a hero or tech has no card, InvalidOperationError for two rows of one id,
    // std::invalid_argument for a minimum above its maximum.
    ChestRewardData GetRewardData(int chestId, const HeroCardManager& heroCards,
                                  const TecCardManager& tecCards);

    int Random(int min, int max); // [min, max)
    bool Random(int value);       // a draw 0..99 below value: a percent chance

private:
    IProfileServices* _services;
};
