/*
 * Drives one draggable card from a small state held in _direction. The first drag events are
 * classified until the pull is settled as right or other; later events of the same pull then go
 * either to the spawn checks or to the scroll view, and the end of the drag resets the state. A
 * click takes a separate path through the button to onClick. The card keeps a machine id and no
 * pointer, so each spawn attempt looks the machine up again in the current run.
 */
#include "ui/war/Prefab_StageMachine.h"

#include "core/assets/AudioManager.h"
#include "core/assets/IResource.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/DragableUI.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/shops/StageMachine.h"
#include "run/stage/Stage.h"
#include "ui/UiBind.h"
#include "ui/war/CardDrag.h"

Prefab_StageMachine::Prefab_StageMachine(AOT::Views::IView* view, int index, int machineId, Trigger trigger,
                                         std::function<bool()> isTecLimit,
                                         std::function<void()> onMachineDragging,
                                         std::function<void(int machineId)> onClick,
                                         engine::ScrollView* scroll, bool display)
    : UiBase(view, display, "Prefab_StageMachine"), machineId(machineId), _scroll(scroll), _index(index),
      _trigger(std::move(trigger)), _isTecLimit(std::move(isTecLimit)),
      _onMachineDragging(std::move(onMachineDragging)) {
    img_card = UiBind::Control<engine::Image>(*view, "img_card");
    text_cardName = UiBind::Control<engine::Text>(*view, "text_cardName");
    text_coinCost = UiBind::Control<engine::Text>(*view, "text_coinCost");
    btn_click = UiBind::Control<engine::Button>(*view, "btn_click");
    img_isFree = UiBind::Object(*view, "img_isFree");
    _dragableUI = CardDrag::RelayOf(*view);
    // The relay's actions capture this and, unlike the button listener below, are not tied to
    // Life(), so the destructor has to unhook them.
    _dragableUI->OnDragAction = [this](const engine::PointerData& data) { OnDrag(data); };
    _dragableUI->OnEndDragAction = [this](const engine::PointerData& data) { OnEndDrag(data); };
    // Captures the callback and the id by value rather than this. Inside the constructor machineId
    // names the parameter, which equals the member at this point.
    btn_click->AddListener(Life(), [onClick = std::move(onClick), id = machineId] {
        Game::AudioManager().PlayClick();
        if (onClick)
            onClick(id);
    });
}

Prefab_StageMachine::~Prefab_StageMachine() {
    // The relay belongs to the view and may outlive this card or be gone before it, hence the
    // handle test. Left in place, the two actions would call into a destroyed object.
    if (DragableUI* relay = _dragableUI.Get()) {
        relay->OnDragAction = nullptr;
        relay->OnEndDragAction = nullptr;
    }
}

std::string_view Prefab_StageMachine::DirectionName(DragDirection direction) {
    switch (direction) {
    case DragDirection::None:
        return "None";
    case DragDirection::Right:
        return "Right";
    case DragDirection::Other:
        return "Other";
    }
    // Reached just for a value outside the enumerators, such as a cast 3.
    return "None";
}

// Fills in the look and nothing else: machineId stays as constructed, and OnDrag finds the price
// by it, so pass the machine that has that id. A price of 0 turns the free mark on and still
// writes the price text.
void Prefab_StageMachine::SetStageCard(const StageMachine& machine) {
    const MachineBaseInfo& info = machine.MachineBaseInfo;
    UiBind::SetSprite(img_card, Game::Resource().GetMachineCardImage(info.CardSpriteId));
    UiBind::SetText(text_cardName, info.Name);
    UiBind::SetText(text_coinCost, engine::FormatInt(info.StagePrice));
    UiBind::SetActive(img_isFree, info.StagePrice == 0);
}

void Prefab_StageMachine::OnDrag(const engine::PointerData& data) {
    engine::Log::Debug(engine::Log::Format("{0}:isBeginDrag={1}", DirectionName(_direction), isBeginDrag));
    switch (_direction) {
    // The event that settles the direction does nothing more. If event 4 of a pull is classified
    // as Along, it stores Right and returns, and event 5 is the first to reach the price check.
    case DragDirection::None: {
        const CardDrag::Pull pull = CardDrag::Classify(data, CardDrag::Axis::Right);
        _direction = pull == CardDrag::Pull::Along   ? DragDirection::Right
                     : pull == CardDrag::Pull::Other ? DragDirection::Other
                                                     : DragDirection::None;
        return;
    }
    // Once settled as Other, the pull stays a scroll until OnEndDrag, even if the finger later
    // turns right.
    case DragDirection::Other:
        CardDrag::Forward(_scroll.Get(), data, isBeginDrag);
        return;
    case DragDirection::Right:
        break;
    }
    // The price is read afresh: the catalogue's prices change with the free draw.
    if (!Game::World().HasStage()) {
        engine::Log::Error("Prefab_StageMachine: a machine pulled without a run");
        return;
    }
    const Stage& stage = Game::World().Stage();
    const StageMachine* machine = stage.StageMachineManager.GetStageMachine(machineId);
    if (!machine) {
        engine::Log::Error("Prefab_StageMachine: machine " + engine::FormatInt(machineId) +
                           " is no longer in the catalogue");
        return;
    }
    // Coins equal to the price are enough: with 3 coins a price of 3 passes and a price of 4 gets
    // tip 24. Nothing is deducted here.
    if (stage.StageCoinManager.CoinCount < machine->MachineBaseInfo.StagePrice) {
        Game::SendEvent(GameEvents::showTips, 24);
        return;
    }
    // An empty _isTecLimit counts as no limit.
    if (_isTecLimit && _isTecLimit()) {
        Game::SendEvent(GameEvents::showTips, 22);
        return;
    }
    // Both callbacks are copied to locals before the first runs, so the second call does not read
    // this card's members after the spawn has changed the shop.
    const Trigger trigger = _trigger;
    const std::function<void()> onMachineDragging = _onMachineDragging;
    if (trigger)
        trigger(_index, data, nullptr);
    if (onMachineDragging)
        onMachineDragging();
}

void Prefab_StageMachine::OnEndDrag(const engine::PointerData& data) {
    _direction = DragDirection::None;
    isBeginDrag = false;
    // The scroll view gets the end of the drag whichever direction the pull took.
    if (engine::ScrollView* scroll = _scroll.Get())
        scroll->OnEndDrag(data);
}
