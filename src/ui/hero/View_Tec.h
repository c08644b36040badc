#pragma once

#include "core/views/PrefabsViewUi.h"
#include "ui/hero/Page_Hero.h"

#include <functional>
#include <memory>

// The tech-card grid (inside the same child view as the hero grids), rebuilt at every
// "P_TecCardManager_Update" and at every hide of the page.
class Page_Hero::View_Tec final : public AOT::BaseUis::UiBase {
public:
    class Prefab_Tec;
    using CardClick = std::function<void(int tecId)>;

    View_Tec(AOT::Views::IView* view, CardClick onCardClick, bool display);
    ~View_Tec() override;

    // The cards by level descending, then group and id ascending.
    void SetCards();
    const AOT::BaseUis::PrefabsViewUi<Prefab_Tec>& List() const { return *_tecPrefabs; }

private:
    CardClick _onCardClick;
    std::unique_ptr<AOT::BaseUis::PrefabsViewUi<Prefab_Tec>> _tecPrefabs;
};
