#pragma once

#include "core/views/ListViewUi.h"
#include "core/views/RebuildMark.h"
#include "engine/base/Handle.h"
#include "ui/war/Prefab_StageMachine.h"

#include <functional>
#include <memory>

namespace engine {
class ScrollView;
struct PointerData;
} // namespace engine

// The run's machine cards, rebuilt from the catalogue by SetList or MarkList, and whether the machine limit
// on the field is reached (followed from the limit events; false until the first).
class View_StageMachineField final : public AOT::BaseUis::UiBase {
public:
    View_StageMachineField(AOT::Views::IView* view, bool display);
    ~View_StageMachineField() override;

    // Every card destroyed, then one per catalogue machine in catalogue order; a card's click gives
    // showInfoWin its machine id, and a spawn from a card runs onMachineDragging.
    void SetList(std::function<void()> onMachineDragging, std::function<void(int machineId)> showInfoWin);
    // The same rebuild, once at the end of the frame however many catalogue events the frame sends (at once
    // between frames).
    void MarkList(std::function<void()> onMachineDragging, std::function<void(int machineId)> showInfoWin);
    // The machine of card `index` made at the finger and handed to the touch wand (paid when placed).
    void OnCardTrigger(int index, const engine::PointerData& data, std::function<void()> resetAction);
    void SetTecLimit();

    bool IsTecLimit() const { return _isTecLimit; }
    bool ListPending() const;
    // The cards as the catalogue is now (a rebuild still marked for this frame runs first).
    const std::vector<std::unique_ptr<Prefab_StageMachine>>& Cards();

private:
    void Rebuild();

    std::function<void()> _onMachineDragging;
    std::function<void(int machineId)> _showInfoWin;
    std::unique_ptr<AOT::BaseUis::RebuildMark> _listMark;
    std::unique_ptr<AOT::BaseUis::ListViewUi<Prefab_StageMachine>> stageMachineList;
    engine::Handle<engine::ScrollView> scroll_cardField;
    bool _isTecLimit = false;
};
