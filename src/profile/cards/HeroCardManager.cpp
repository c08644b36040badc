/*
 * Keeps the player's hero cards in groups chosen by each hero's table row, and converts them to
 * and from rows of numbers. Lookups, additions and loading all find the group through GroupOf.
 */
#include "profile/cards/HeroCardManager.h"

#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "engine/util/NumberText.h"
#include "profile/world/IProfileServices.h"

#include <stdexcept>

// An unknown hero throws, but a known hero whose group is out of range gives null, and callers
// then skip it.
std::vector<HeroCard>* HeroCardManager::GroupOf(int heroId) {
    const HeroData* row = _services->ConfigSO().HeroDataSO.GetHeroData(heroId);
    if (!row)
        throw std::out_of_range("HeroCardManager: the hero table has no hero " + engine::FormatInt(heroId));
    if (row->GroupId < 0 || row->GroupId >= kHeroGroupCount)
        return nullptr;
    return &_groups[static_cast<std::size_t>(row->GroupId)];
}

// The pointer leads into the group's vector, so adding a card to that group or loading a save may
// invalidate it.
HeroCard* HeroCardManager::GetHeroCard(int heroId) {
    std::vector<HeroCard>* group = GroupOf(heroId);
    if (!group)
        return nullptr;
    for (HeroCard& card : *group) {
        if (card.HeroBaseInfo.HeroId == heroId)
            return &card;
    }
    return nullptr;
}

const HeroCard* HeroCardManager::GetHeroCard(int heroId) const {
    return const_cast<HeroCardManager*>(this)->GetHeroCard(heroId);
}

void HeroCardManager::AddHeroCard(int heroId, int count) {
    if (HeroCard* card = GetHeroCard(heroId)) {
        card->AddCount(count);
        return;
    }
    std::vector<HeroCard>* group = GroupOf(heroId);
    if (!group)
        return;
    HeroCard card(*_services, heroId);
    // Counted before the card joins the group, so a refused count leaves no new card behind.
    card.AddCount(count);
    group->push_back(std::move(card));
}

void HeroCardManager::SaveLoad(const std::vector<std::vector<int>>& heroCards) {
    for (auto& group : _groups)
        group.clear();
    for (const std::vector<int>& row : heroCards) {
        // A row is hero id, star and duplicates, so {12, 2, 5} is hero 12 at star 2 with 5 held.
        std::vector<HeroCard>* group = GroupOf(row.at(0));
        if (!group)
            continue;
        HeroCard card(*_services, row.at(0));
        card.Init(row.at(1), row.at(2));
        group->push_back(std::move(card));
    }
    // Heroes of the table that the save lacks get a card at their initial star.
    for (const HeroData& row : _services->ConfigSO().HeroDataSO.datas) {
        std::vector<HeroCard>* group = GroupOf(row.HeroId);
        if (!group || GetHeroCard(row.HeroId))
            continue;
        HeroCard card(*_services, row.HeroId);
        card.Init(row.InitStar, 0);
        group->push_back(std::move(card));
    }
    _services->SendEvent(GameEvents::P_HeroCardManager_Update);
}

// Writes the row layout that SaveLoad reads, group by group.
std::vector<std::vector<int>> HeroCardManager::ToDataSave() const {
    std::vector<std::vector<int>> rows;
    for (const auto& group : _groups) {
        for (const HeroCard& card : group)
            rows.push_back({card.HeroBaseInfo.HeroId, card.HeroCardStar(), card.HeroCardCount()});
    }
    return rows;
}
