/*
 * Keeps the tech cards in one vector and finds them by a linear search on the tech id. SaveLoad
 * empties the list, adds the saved rows and then fills in the techs the save lacks, so saved cards
 * come first and new ones follow in table order. Adding a card may reallocate the vector and leave
 * earlier card pointers dangling.
 */
#include "profile/cards/TecCardManager.h"

#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "profile/world/IProfileServices.h"

TecCard* TecCardManager::GetTecCard(int tecId) {
    for (TecCard& card : _tecCards) {
        if (card.TecBaseInfo.TecId == tecId)
            return &card;
    }
    return nullptr;
}

const TecCard* TecCardManager::GetTecCard(int tecId) const {
    return const_cast<TecCardManager*>(this)->GetTecCard(tecId);
}

void TecCardManager::AddTecCard(int tecId, int count) {
    if (TecCard* card = GetTecCard(tecId)) {
        card->AddCount(count);
        return;
    }
    TecCard card(*_services, tecId);
    // The count is applied before the card enters the list, so a throw here leaves the list
    // unchanged.
    card.AddCount(count);
    _tecCards.push_back(std::move(card));
}

void TecCardManager::SaveLoad(const std::vector<std::vector<int>>& tecCards) {
    _tecCards.clear();
    for (const std::vector<int>& row : tecCards) {
        TecCard card(*_services, row.at(0));
        card.Init(row.at(1), row.at(2));
        _tecCards.push_back(std::move(card));
    }
    for (const TecData& row : _services->ConfigSO().TecDataSO.datas) {
        // Searches the list being built, so a saved card takes precedence over the table's
        // InitLevel.
        if (GetTecCard(row.TecId))
            continue;
        TecCard card(*_services, row.TecId);
        card.Init(row.InitLevel, 0);
        _tecCards.push_back(std::move(card));
    }
    _services->SendEvent(GameEvents::P_TecCardManager_Update);
}

std::vector<std::vector<int>> TecCardManager::ToDataSave() const {
    std::vector<std::vector<int>> rows;
    rows.reserve(_tecCards.size());
    for (const TecCard& card : _tecCards)
        rows.push_back({card.TecBaseInfo.TecId, card.TecCardLevel(), card.TecCardCount()});
    return rows;
}
