#pragma once

#include "core/views/PrefabsViewUi.h"
#include "ui/hero/Page_Hero.h"

#include <array>
#include <functional>
#include <memory>

// The four hero-card grids, one per hero group, rebuilt from the profile at every "P_HeroCardManager_Update"
// and at every hide of the page.
class Page_Hero::View_CardGroup final : public AOT::BaseUis::UiBase {
public:
    class Prefab_HeroCard;
    using CardClick = std::function<void(int heroId)>;

    View_CardGroup(AOT::Views::IView* view, CardClick onCardClick, bool display);
    ~View_CardGroup() override;

    // Each group's cards by star, then quality, both descending (equal cards keep their list order).
    void SetGroup();
    const AOT::BaseUis::PrefabsViewUi<Prefab_HeroCard>& Group(int g) const {
        return *_groups[static_cast<std::size_t>(g)];
    }

private:
    CardClick _onCardClick;
    std::array<std::unique_ptr<AOT::BaseUis::PrefabsViewUi<Prefab_HeroCard>>, 4> _groups;
};
