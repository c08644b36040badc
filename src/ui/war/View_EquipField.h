#pragma once

#include "core/views/ListViewUi.h"

#include <functional>
#include <memory>
#include <optional>

struct Equipment;

// The equipment store's offers in the pick window, rebuilt at every "Stage_EqStore_Set". Taking one gives it
// to the kept hero (looked up by id then), takes it out of the store and closes the window.
class View_EquipField final : public AOT::BaseUis::UiBase {
public:
    class Prefab_Eq;

    View_EquipField(AOT::Views::IView* view, std::function<void()> closeWin, bool display);
    ~View_EquipField() override;

    void SetStageHero(int heroId) { _stageHero = heroId; }
    std::optional<int> HeroId() const { return _stageHero; }
    // One item per offer of the store, in its order.
    void SetList();

private:
    // The offer to the kept hero (none left in the roster: to nobody), out of the store, its item destroyed.
    void Take(const Equipment& offer, const engine::Handle<engine::GameObject>& item);

    std::optional<int> _stageHero;
    std::unique_ptr<AOT::BaseUis::ListViewUi<Prefab_Eq>> eqList;
    std::function<void()> _closeWin;
};
