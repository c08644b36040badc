/*
 * Lays out the hero cards in one grid per hero group. The constructor ties a copy-making list to
 * each group's container and registers SetGroup for the manager's update event. SetGroup then
 * drops the old cells and builds new ones from the profile.
 */
#include "ui/hero/View_CardGroup.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "profile/cards/HeroCard.h"
#include "profile/cards/HeroCardManager.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/hero/Prefab_HeroCard.h"

#include <algorithm>
#include <string>
#include <vector>

Page_Hero::View_CardGroup::View_CardGroup(AOT::Views::IView* view, CardClick onCardClick, bool display)
    : UiBase(view, display, "View_CardGroup"), _onCardClick(std::move(onCardClick)) {
    auto& prefab = view->Get<AOT::Views::View>("prefab_heroCard");
    // Group g uses the container named with the same number, from tra_group0 to tra_group3.
    for (std::size_t g = 0; g < _groups.size(); ++g)
        _groups[g] = std::make_unique<AOT::BaseUis::PrefabsViewUi<Prefab_HeroCard>>(
            &prefab, &view->GetObject("tra_group" + std::to_string(g)), true, true, "PrefabsViewUi");
    // Hides the template itself; the cells are copies made from it.
    prefab.Owner().SetActive(false);
    Game::RegEvent(GameEvents::P_HeroCardManager_Update, view->GetView().Life(),
                   [this](const AOT::Utls::ObjectBag&) { SetGroup(); });
}

Page_Hero::View_CardGroup::~View_CardGroup() = default;

void Page_Hero::View_CardGroup::SetGroup() {
    // Without this clearing, a rebuild would add the new cells beside the old ones.
    for (auto& list : _groups)
        list->ClearList([](Prefab_HeroCard& item) { item.Destroy(); });
    const HeroCardManager& cards = Game::World().PlayerData().HeroCardManager();
    for (std::size_t g = 0; g < _groups.size(); ++g) {
        // Sorting pointers leaves the profile's own card order untouched.
        std::vector<const HeroCard*> ordered;
        for (const HeroCard& card : cards.Group(static_cast<int>(g)))
            ordered.push_back(&card);
        // A star 3 card precedes a star 2 card whatever their qualities; quality decides between
        // equal stars.
        std::stable_sort(ordered.begin(), ordered.end(), [](const HeroCard* a, const HeroCard* b) {
            if (a->HeroCardStar() != b->HeroCardStar())
                return a->HeroCardStar() > b->HeroCardStar();
            return a->HeroBaseInfo.Quality > b->HeroBaseInfo.Quality;
        });
        for (const HeroCard* card : ordered)
            _groups[g]
                ->Instance([](AOT::Views::View& copy) { return std::make_unique<Prefab_HeroCard>(&copy); })
                .SetCard(*card, _onCardClick);
    }
}
