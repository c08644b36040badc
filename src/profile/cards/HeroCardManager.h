#pragma once

#include "profile/cards/HeroCard.h"

#include <array>
#include <vector>

class IProfileServices;

// The hero cards in four lists by the hero table's GroupId (0 = the common group), each in insertion order;
// one card per hero. Cards are rebuilt at every load: hold a hero id, not a card, across a load.
class HeroCardManager {
public:
    static constexpr int kHeroGroupCount = 4;

    explicit HeroCardManager(IProfileServices& services) : _services(&services) {}

    const std::vector<HeroCard>& Group0() const { return _groups[0]; }
    const std::vector<HeroCard>& Group1() const { return _groups[1]; }
    const std::vector<HeroCard>& Group2() const { return _groups[2]; }
    const std::vector<HeroCard>& Group3() const { return _groups[3]; }
    const std::vector<HeroCard>& Group(int groupId) const {
        return _groups.at(static_cast<std::size_t>(groupId));
    }

    // The card of the hero, or null without one (or for a table group outside 0 to 3). The pointer is for
    // immediate use. Throws std::out_of_range for a hero the table does not hold.
    HeroCard* GetHeroCard(int heroId);
    const HeroCard* GetHeroCard(int heroId) const;
    // Adds count duplicates to the hero's card; a hero without a card gets a locked one holding count.
    // No event. Throws std::out_of_range for a hero the table does not hold.
    void AddHeroCard(int heroId, int count);

    // Replaces the cards from validated rows (hero id, star, duplicates); every hero of the table without a
    // row then gets a new player's card (its InitStar, no duplicates). Announces "P_HeroCardManager_Update".
    void SaveLoad(const std::vector<std::vector<int>>& heroCards);
    // One row per card: group 0, then 1, 2 and 3, each in list order.
    std::vector<std::vector<int>> ToDataSave() const;

private:
    // The list of the hero's table group, or null for a group outside 0 to 3; throws for an unknown hero.
    std::vector<HeroCard>* GroupOf(int heroId);

    IProfileServices* _services;
    std::array<std::vector<HeroCard>, kHeroGroupCount> _groups;
};
