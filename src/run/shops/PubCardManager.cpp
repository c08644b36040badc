/*
 * Filters the player's hero cards into a pool, then fills the offer list by random draws from it.
 * The pool must be set first, since a reset reads the pool as it stands and never rebuilds it.
 * Removing an offer changes the list alone, so that hero can come up again at the next reset.
 */
#include "run/shops/PubCardManager.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "profile/cards/HeroCardManager.h"
#include "profile/world/World.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kOffers = 3;

// Heroes of quality 1 and 2 are always offered, better ones once their card has a star.
void AddEligible(std::vector<PubCard>& pool, const std::vector<HeroCard>& cards) {
    for (const HeroCard& card : cards) {
        PubCard offer = PubCard::FromId(card.HeroBaseInfo.HeroId);
        const int quality = offer.HeroBaseInfo.Quality;
        // A quality 3 hero with a card at star 0 stays out; at star 1 it enters.
        if (quality == 1 || quality == 2 || card.HeroCardStar() > 0)
            pool.push_back(std::move(offer));
    }
}

} // namespace

void PubCardManager::SetPubCardPool(int groupId) {
    // Checked before the clear, so a rejected group leaves the previous pool as it was.
    if (groupId < 1 || groupId > 3)
        throw std::invalid_argument("PubCardManager.SetPubCardPool: no card list for group " +
                                    engine::FormatInt(groupId));
    PubCardPool.clear();
    const HeroCardManager& cards = Game::World().PlayerData().HeroCardManager();
    AddEligible(PubCardPool, cards.Group0());
    AddEligible(PubCardPool, cards.Group(groupId));
}

void PubCardManager::ResetPubList() {
    PubCardList.clear();
    if (PubCardPool.empty()) {
        engine::Log::Warning("PubCardManager.ResetPubList: the hero pool is empty, no offer");
    } else {
        for (int i = 0; i < kOffers; ++i) {
            // The draw leaves the pool entry in place: a pool of one hero gives three equal
            // offers.
            const int index = _random.Fork()->Next(static_cast<int>(PubCardPool.size()));
            PubCardList.push_back(PubCardPool[static_cast<std::size_t>(index)]);
        }
    }
    Game::SendEvent(GameEvents::Stage_PubCardList_Set);
}

void PubCardManager::RemovePubCard(const PubCard& pubCard) {
    auto it = std::find(PubCardList.begin(), PubCardList.end(), pubCard);
    if (it != PubCardList.end())
        PubCardList.erase(it);
    Game::SendEvent(GameEvents::Stage_PubCardList_Set);
}
