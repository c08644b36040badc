#pragma once

#include "core/views/ListViewUi.h"
#include "engine/base/Handle.h"
#include "ui/war/Prefab_StageHero.h"

#include <functional>
#include <memory>

namespace engine {
class ScrollView;
struct PointerData;
} // namespace engine

// The run's hero cards, rebuilt from the roster on each call of SetList, and whether the hero limit on the
// field is reached (followed from the limit events; false until the first).
class View_StageHeroField final : public AOT::BaseUis::UiBase {
public:
    View_StageHeroField(AOT::Views::IView* view, bool display);
    ~View_StageHeroField() override;

    // Every card destroyed, then one per roster hero in roster order; a card's click gives showInfoWin its
    // hero id, and a spawn from a card runs onHeroDragging.
    void SetList(std::function<void()> onHeroDragging, std::function<void(int heroId)> showInfoWin);
    // The hero of card `index` made at the finger and handed to the touch wand; reset frees the card if the
    // drop is refused.
    void OnCardTrigger(int index, const engine::PointerData& data, std::function<void()> resetAction);
    void SetTecLimit();

    bool IsTecLimit() const { return _isTecLimit; }
    const std::vector<std::unique_ptr<Prefab_StageHero>>& Cards() const { return stageHeroList->List(); }

private:
    std::unique_ptr<AOT::BaseUis::ListViewUi<Prefab_StageHero>> stageHeroList;
    engine::Handle<engine::ScrollView> scroll_cardField;
    bool _isTecLimit = false;
};
