#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>
#include <string_view>

class DragableUI;
class StageMachine;
namespace engine {
class Button;
class GameObject;
class Image;
class ScrollView;
class Text;
struct PointerData;
} // namespace engine

// One machine card of the prepare bar: a pull right (more than 50 units) makes the machine at the finger
// when the run's coins pay its price and the machine limit allows; other pulls scroll the card list. It has
// no spawn guard of its own: the spawn collapses the shop, which hides the machine cards.
class Prefab_StageMachine final : public AOT::BaseUis::UiBase {
public:
    enum class DragDirection { None = 0, Right = 1, Other = 2 };

    // trigger(index, pointer, reset): the unit is made (the machine card passes no reset).
    using Trigger =
        std::function<void(int index, const engine::PointerData& data, std::function<void()> reset)>;

    Prefab_StageMachine(AOT::Views::IView* view, int index, int machineId, Trigger trigger,
                        std::function<bool()> isTecLimit, std::function<void()> onMachineDragging,
                        std::function<void(int machineId)> onClick, engine::ScrollView* scroll,
                        bool display = true);
    ~Prefab_StageMachine() override;

    void SetStageCard(const StageMachine& machine);

    int machineId = 0;
    bool isBeginDrag = false;
    DragDirection Direction() const { return _direction; }

    static std::string_view DirectionName(DragDirection direction);

private:
    void OnDrag(const engine::PointerData& data);
    void OnEndDrag(const engine::PointerData& data);

    engine::Handle<engine::Image> img_card;
    engine::Handle<engine::Text> text_cardName;
    engine::Handle<engine::Text> text_coinCost;
    engine::Handle<engine::Button> btn_click;
    engine::Handle<engine::GameObject> img_isFree;
    engine::Handle<DragableUI> _dragableUI;
    engine::Handle<engine::ScrollView> _scroll;

    int _index;
    Trigger _trigger;
    std::function<bool()> _isTecLimit;
    std::function<void()> _onMachineDragging;
    DragDirection _direction = DragDirection::None;
};
