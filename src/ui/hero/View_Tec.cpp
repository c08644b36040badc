/*
 * Builds the tech grid from the profile's tech cards. The constructor prepares the copy-making
 * list and registers SetCards for the manager's update event. Each SetCards run discards the old
 * cells, sorts the cards and creates one cell per card, passing the shared click callback on.
 */
#include "ui/hero/View_Tec.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "profile/cards/TecCard.h"
#include "profile/cards/TecCardManager.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/hero/Prefab_Tec.h"

#include <algorithm>
#include <vector>

Page_Hero::View_Tec::View_Tec(AOT::Views::IView* view, CardClick onCardClick, bool display)
    : UiBase(view, display, "View_Tec"), _onCardClick(std::move(onCardClick)) {
    auto& prefab = view->Get<AOT::Views::View>("prefab_tecCard");
    _tecPrefabs = std::make_unique<AOT::BaseUis::PrefabsViewUi<Prefab_Tec>>(
        &prefab, &view->GetObject("tra_tec"), true, true, "PrefabsViewUi");
    prefab.Owner().SetActive(false);
    Game::RegEvent(GameEvents::P_TecCardManager_Update, view->GetView().Life(),
                   [this](const AOT::Utls::ObjectBag&) { SetCards(); });
}

// Defaulted in this file, where Prefab_Tec is a complete type.
Page_Hero::View_Tec::~View_Tec() = default;

void Page_Hero::View_Tec::SetCards() {
    _tecPrefabs->ClearList([](Prefab_Tec& item) { item.Destroy(); });
    // Pointers are sorted so that the profile's list keeps its own order.
    std::vector<const TecCard*> ordered;
    for (const TecCard& card : Game::World().PlayerData().TecCardManager().TecCards())
        ordered.push_back(&card);
    // A level 2 card precedes a level 1 card of any group. At equal level, group 1 precedes group
    // 2, and within a group id 4 precedes id 7.
    std::stable_sort(ordered.begin(), ordered.end(), [](const TecCard* a, const TecCard* b) {
        if (a->TecCardLevel() != b->TecCardLevel())
            return a->TecCardLevel() > b->TecCardLevel();
        if (a->TecBaseInfo.GroupId != b->TecBaseInfo.GroupId)
            return a->TecBaseInfo.GroupId < b->TecBaseInfo.GroupId;
        return a->TecBaseInfo.TecId < b->TecBaseInfo.TecId;
    });
    for (const TecCard* card : ordered)
        _tecPrefabs->Instance([](AOT::Views::View& copy) { return std::make_unique<Prefab_Tec>(&copy); })
            .SetCard(*card, _onCardClick);
}
