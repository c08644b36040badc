/*
 * Draws the contents of chests from the config ranges and the percent chances in the hero and tech
 * tables. The player's cards are read only to decide which heroes and techs still take part, and
 * nothing in the profile is changed here; ChestManager grants the result. All bundles of one
 * opening are drawn against the same cards, because nothing is granted between them.
 */
#include "profile/chests/ChestHandle.h"

#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/data/InvalidOperationError.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "profile/cards/HeroCardManager.h"
#include "profile/cards/TecCardManager.h"
#include "profile/world/IProfileServices.h"

#include <stdexcept>
#include <string>

namespace {
constexpr int kHeroStarCap = 5;  // a hero card below this star still draws duplicates
constexpr int kTecLevelCap = 10; // a tech card at or below this level still draws duplicates
constexpr int kGrantedChestKinds = 4;

void AddPair(std::vector<RewardCount>& map, int id, int count, const char* what) {
    // The map is a vector so that it keeps the table order, which means duplicate ids have to be
    // looked for by hand.
    for (const RewardCount& pair : map) {
        if (pair.Id == id)
            throw InvalidOperationError(std::string(what) + ": the id " + engine::FormatInt(id) +
                                        " is listed twice in its group");
    }
    map.push_back({id, count});
}
} // namespace

std::vector<ChestRewardData> ChestHandle::OpenChest(int chestId, int chestNumber,
                                                    const HeroCardManager& heroCards,
                                                    const TecCardManager& tecCards) {
    std::vector<ChestRewardData> rewards;
    for (int i = 0; i < chestNumber; ++i)
        rewards.push_back(GetRewardData(chestId, heroCards, tecCards));
    return rewards;
}

ChestRewardData ChestHandle::GetRewardData(int chestId, const HeroCardManager& heroCards,
                                           const TecCardManager& tecCards) {
    const Config& config = _services->Config();
    const ConfigSO& configSO = _services->ConfigSO();
    // Two arguments draw an amount, one argument draws a yes or no. The maximum is excluded, so a
    // range of 10 and 21 gives 10 to 20.
    const int yuanBao = Random(config.ChestYuanBaoMin, config.ChestYuanBaoMax);
    const int yuQue = Random(config.ChestYuQueMin, config.ChestYuQueMax);

    std::vector<RewardCount> heroRewards;
    for (const HeroData& row : configSO.HeroDataSO.datas) {
        // The chest id is compared with the group id directly: chest 2 draws only from rows with
        // GroupId 2. A kind that matches no row ends with an empty map, not an absent one.
        if (row.GroupId != chestId)
            continue;
        const HeroCard* card = heroCards.GetHeroCard(row.HeroId);
        if (!card)
            throw std::out_of_range("ChestHandle: no card of hero " + engine::FormatInt(row.HeroId));
        if (card->HeroCardStar() < kHeroStarCap)
            AddPair(heroRewards, row.HeroId, Random(row.ChestPro) ? 1 : 0, "ChestHandle hero");
    }
    std::vector<RewardCount> tecRewards;
    for (const TecData& row : configSO.TecDataSO.datas) {
        if (row.GroupId != chestId)
            continue;
        const TecCard* card = tecCards.GetTecCard(row.TecId);
        if (!card)
            throw std::out_of_range("ChestHandle: no card of tech " + engine::FormatInt(row.TecId));
        if (card->TecCardLevel() <= kTecLevelCap)
            AddPair(tecRewards, row.TecId, Random(row.ChestPro) ? 1 : 0, "ChestHandle tech");
    }
    // All 20 slots exist, but only the first four can become 1; the rest stay 0.
    std::vector<int> chests(ChestRewardData::kDrawChestKinds, 0);
    for (int kind = 0; kind < kGrantedChestKinds; ++kind)
        chests[static_cast<std::size_t>(kind)] = Random(config.ChestChestPro) ? 1 : 0;
    return ChestRewardData(yuanBao, yuQue, std::move(heroRewards), std::move(tecRewards), std::move(chests));
}

int ChestHandle::Random(int min, int max) {
    if (min > max)
        throw std::invalid_argument("ChestHandle.Random: minimum " + engine::FormatInt(min) +
                                    " above maximum " + engine::FormatInt(max));
    return _services->RandomSource().Fork()->Next(min, max);
}

bool ChestHandle::Random(int value) {
    // A value of 30 succeeds on the draws 0 to 29, which is 30 cases in 100. Zero or less never
    // succeeds, and 100 or more always does.
    return _services->RandomSource().Fork()->Next(0, 100) < value;
}
