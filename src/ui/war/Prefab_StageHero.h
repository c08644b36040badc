#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"
#include "engine/ui/DragRelay.h"

#include <functional>
#include <string_view>

class DragableUI;
class StageHero;
namespace engine {
class Button;
class GameObject;
class Image;
class ScrollView;
class Text;
} // namespace engine

// One hero card of the prepare bar. A drag on it is classified once: a pull up (more than 50 units) makes
// the hero's unit at the finger through the drag trigger; any other pull (50 units or more either way) goes
// to the card list's scroll view.
class Prefab_StageHero final : public AOT::BaseUis::UiBase {
public:
    enum class DragDirection { None = 0, Up = 1, Other = 2 };

    // trigger(index, pointer, reset): the unit is made; reset frees the card again (a refused drop) and
    // touches the card only while it lives.
    using Trigger =
        std::function<void(int index, const engine::PointerData& data, std::function<void()> reset)>;

    // display false binds without showing (the template's own check). isTecLimit: whether the field's hero
    // limit is reached now; onHeroDragging runs after each spawn; onClick gets the card's hero id. A scroll
    // view of null takes no forwarded drags.
    Prefab_StageHero(AOT::Views::IView* view, int index, int heroId, Trigger trigger,
                     std::function<bool()> isTecLimit, std::function<void()> onHeroDragging,
                     std::function<void(int heroId)> onClick, engine::ScrollView* scroll,
                     bool display = true);
    ~Prefab_StageHero() override;

    void SetStageCard(const StageHero& hero);
    void SetStageCardStatus(const StageHero& hero);
    // The card reused for roster entry `index` (a list rebuild in place): as a fresh card would be, its
    // current drag gets nothing more and the resets handed out so far do nothing.
    void Refill(int index, const StageHero& hero);

    int heroId = 0;
    bool isTrigger = false;
    bool isBeginDrag = false;
    DragDirection Direction() const { return _direction; }

    static std::string_view DirectionName(DragDirection direction);

private:
    void OnBeginDrag(const engine::PointerData& data);
    void OnDrag(const engine::PointerData& data);
    void OnEndDrag(const engine::PointerData& data);
    // Ends the drag in progress for this card: the scroll view it was feeding gets its end, the card ignores
    // the drag's remaining steps and its end.
    void DropCurrentDrag();

    engine::Handle<engine::Image> img_card;
    engine::Handle<engine::Text> text_cardName;
    engine::Handle<engine::Image> img_qulity;
    engine::Handle<engine::Image> img_heroClass;
    engine::Handle<engine::Text> text_star;
    engine::Handle<engine::Text> text_cardNum;
    engine::Handle<engine::Text> text_grade;
    engine::Handle<engine::Text> text_exp;
    engine::Handle<engine::Text> text_expUp;
    engine::Handle<engine::GameObject> status_battle;
    engine::Handle<engine::GameObject> status_revive; // "status_death"
    engine::Handle<engine::Text> text_reviveRound;
    engine::Handle<engine::Button> btn_click;
    engine::Handle<DragableUI> _dragableUI;
    engine::Handle<engine::ScrollView> _scroll;

    int _index;
    Trigger _trigger;
    std::function<bool()> _isTecLimit;
    std::function<void()> _onHeroDragging;
    DragDirection _direction = DragDirection::None;
    bool _dragging = false;          // between a drag's first step and its end
    bool _ignoringDrag = false;      // the current drag began before a refill
    engine::PointerData _lastStep{}; // the drag's latest step (the end handed to the scroll view)
    engine::LifetimeSource _fill;    // one life per fill: a reset is good for the fill it was handed out in
};
