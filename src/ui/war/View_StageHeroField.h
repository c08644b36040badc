#pragma once

#include "core/views/ListViewUi.h"
#include "core/views/RebuildMark.h"
#include "engine/base/Handle.h"
#include "ui/war/Prefab_StageHero.h"

#include <functional>
#include <memory>

namespace engine {
class ScrollView;
struct PointerData;
} // namespace engine

// The run's hero cards, one per roster hero in roster order, and whether the hero limit on the field is
// reached (followed from the limit events; false until the first). A rebuild refills the cards already made
// (a refilled card is as a fresh one: its drag and its resets are over), makes the missing ones from the
// card template and destroys the surplus.
class View_StageHeroField final : public AOT::BaseUis::UiBase {
public:
    View_StageHeroField(AOT::Views::IView* view, bool display);
    ~View_StageHeroField() override;

    // The cards rebuilt now; a card's click gives showInfoWin its hero id, and a spawn from a card runs
    // onHeroDragging.
    void SetList(std::function<void()> onHeroDragging, std::function<void(int heroId)> showInfoWin);
    // The same rebuild, once at the end of the frame however many roster events the frame sends (at once
    // between frames).
    void MarkList(std::function<void()> onHeroDragging, std::function<void(int heroId)> showInfoWin);
    // The hero of card `index` made at the finger and handed to the touch wand; reset frees the card if the
    // drop is refused.
    void OnCardTrigger(int index, const engine::PointerData& data, std::function<void()> resetAction);
    void SetTecLimit();

    bool IsTecLimit() const { return _isTecLimit; }
    bool ListPending() const;
    // The cards as the roster is now (a rebuild still marked for this frame runs first).
    const std::vector<std::unique_ptr<Prefab_StageHero>>& Cards();

private:
    void Rebuild();
    void RunOnHeroDragging() const;
    void RunShowInfoWin(int heroId) const;

    std::unique_ptr<AOT::BaseUis::ListViewUi<Prefab_StageHero>> stageHeroList;
    engine::Handle<engine::ScrollView> scroll_cardField;
    bool _isTecLimit = false;
    std::function<void()> _onHeroDragging;
    std::function<void(int heroId)> _showInfoWin;
    std::unique_ptr<AOT::BaseUis::RebuildMark> _listMark;
};
