#pragma once

#include "profile/cards/TecCard.h"

#include <vector>

class IProfileServices;

// Every tech card in one list, in insertion order; one card per tech. Cards are rebuilt at every load: hold
// a tech id, not a card, across a load.
class TecCardManager {
public:
    explicit TecCardManager(IProfileServices& services) : _services(&services) {}

    const std::vector<TecCard>& TecCards() const { return _tecCards; }

    // The card of the tech, or null; the pointer is for immediate use.
    TecCard* GetTecCard(int tecId);
    const TecCard* GetTecCard(int tecId) const;
    // Adds count duplicates; a tech without a card gets a locked one holding count (std::out_of_range for a
    // tech the table does not hold). No event.
    void AddTecCard(int tecId, int count);

    // Replaces the cards from validated rows (tech id, level, duplicates); every tech of the table without a
    // row then gets a new player's card (its InitLevel). Announces "P_TecCardManager_Update".
    void SaveLoad(const std::vector<std::vector<int>>& tecCards);
    std::vector<std::vector<int>> ToDataSave() const;

private:
    IProfileServices* _services;
    std::vector<TecCard> _tecCards;
};
