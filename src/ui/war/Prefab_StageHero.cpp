/*
 * Fills a hero card from its roster entry and turns a drag on it into either a unit spawn or
 * scrolling of the card list. The relay feeds OnBeginDrag, OnDrag and OnEndDrag; once a direction
 * is decided it holds until the gesture ends or is dropped. isTrigger blocks a second spawn and
 * follows the hero's status, a spawn or its reset. Refill reuses the card in place for another
 * hero.
 */
#include "ui/war/Prefab_StageHero.h"

#include "core/assets/AudioManager.h"
#include "core/assets/IResource.h"
#include "core/data/ConfigSO.h"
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
#include "run/roster/StageHero.h"
#include "ui/UiBind.h"
#include "ui/war/CardDrag.h"

Prefab_StageHero::Prefab_StageHero(AOT::Views::IView* view, int index, int heroId, Trigger trigger,
                                   std::function<bool()> isTecLimit, std::function<void()> onHeroDragging,
                                   std::function<void(int heroId)> onClick, engine::ScrollView* scroll,
                                   bool display)
    : UiBase(view, display, "Prefab_StageHero"), heroId(heroId), _scroll(scroll), _index(index),
      _trigger(std::move(trigger)), _isTecLimit(std::move(isTecLimit)),
      _onHeroDragging(std::move(onHeroDragging)) {
    img_card = UiBind::Control<engine::Image>(*view, "img_card");
    text_cardName = UiBind::Control<engine::Text>(*view, "text_cardName");
    img_qulity = UiBind::Control<engine::Image>(*view, "img_qulity");
    img_heroClass = UiBind::Control<engine::Image>(*view, "img_heroClass");
    text_star = UiBind::Control<engine::Text>(*view, "text_star");
    text_cardNum = UiBind::Control<engine::Text>(*view, "text_cardNum");
    text_grade = UiBind::Control<engine::Text>(*view, "text_grade");
    text_exp = UiBind::Control<engine::Text>(*view, "text_exp");
    text_expUp = UiBind::Control<engine::Text>(*view, "text_expUp");
    status_battle = UiBind::Object(*view, "status_battle");
    status_revive = UiBind::Object(*view, "status_death");
    text_reviveRound = UiBind::Control<engine::Text>(*view, "text_reviveRound");
    btn_click = UiBind::Control<engine::Button>(*view, "btn_click");
    _dragableUI = CardDrag::RelayOf(*view);
    // The three callbacks hold a raw this, which is why the destructor has to clear each of them.
    _dragableUI->OnBeginDragAction = [this](const engine::PointerData& data) { OnBeginDrag(data); };
    _dragableUI->OnDragAction = [this](const engine::PointerData& data) { OnDrag(data); };
    _dragableUI->OnEndDragAction = [this](const engine::PointerData& data) { OnEndDrag(data); };
    // The hero is read at the click: a refilled card shows another entry.
    btn_click->AddListener(Life(), [this, onClick = std::move(onClick)] {
        Game::AudioManager().PlayClick();
        if (onClick)
            onClick(this->heroId);
    });
}

Prefab_StageHero::~Prefab_StageHero() {
    // The relay may outlive this wrapper until the end of the frame: it must not call into it.
    if (DragableUI* relay = _dragableUI.Get()) {
        relay->OnBeginDragAction = nullptr;
        relay->OnDragAction = nullptr;
        relay->OnEndDragAction = nullptr;
    }
}

std::string_view Prefab_StageHero::DirectionName(DragDirection direction) {
    switch (direction) {
    case DragDirection::None:
        return "None";
    case DragDirection::Up:
        return "Up";
    case DragDirection::Other:
        return "Other";
    }
    // Reached only by a value outside the enum.
    return "None";
}

void Prefab_StageHero::SetStageCard(const StageHero& hero) {
    const IResource& resource = Game::Resource();
    const HeroBaseInfo& info = hero.HeroBaseInfo;
    UiBind::SetSprite(img_card, resource.GetHeroCardImage(info.CardSpriteId));
    UiBind::SetText(text_cardName, info.Name);
    UiBind::SetSprite(img_qulity, resource.GetHeroQualityFrame(info.Quality));
    UiBind::SetSprite(img_heroClass, resource.GetHeroClassIconImage(info.CombatHeroClass));
    UiBind::SetText(text_star, engine::FormatInt(hero.Star));
    UiBind::SetText(text_cardNum, engine::FormatInt(hero.Num));
    UiBind::SetText(text_grade, engine::FormatInt(hero.Grade));
    UiBind::SetText(text_exp, engine::FormatInt(hero.Exp));
    // The threshold is looked up by the hero's current grade, so a change of grade needs a new
    // SetStageCard call, not just SetStageCardStatus.
    UiBind::SetText(text_expUp, engine::FormatInt(Game::ConfigSO().StageUpGradeDataSO.GetExp(hero.Grade)));
    UiBind::SetText(text_reviveRound, engine::FormatInt(hero.ReviveRounds));
    SetStageCardStatus(hero);
}

// The order matters: the old drag is closed first, then Bump ends the old resets, and SetStageCard
// sets isTrigger from the new hero last. If hero 4's reset arrives after a refill with hero 7, who
// is in battle, its token is dead and isTrigger stays true.
void Prefab_StageHero::Refill(int index, const StageHero& hero) {
    DropCurrentDrag();
    _fill.Bump();
    _index = index;
    heroId = hero.HeroId();
    SetStageCard(hero);
}

void Prefab_StageHero::DropCurrentDrag() {
    if (!_dragging)
        return;
    // isBeginDrag means the scroll view was given a drag begin, so it must get an end. The last
    // step stands in for the end's pointer data.
    if (isBeginDrag)
        if (engine::ScrollView* scroll = _scroll.Get())
            scroll->OnEndDrag(_lastStep);
    _dragging = false;
    _ignoringDrag = true;
    _direction = DragDirection::None;
    isBeginDrag = false;
}

void Prefab_StageHero::SetStageCardStatus(const StageHero& hero) {
    // Any status but Idle blocks a spawn, so a hero in battle or dead cannot be pulled out again.
    isTrigger = hero.StageCardStatus != StageCardStatus::Idle;
    UiBind::SetActive(status_battle, hero.StageCardStatus == StageCardStatus::Battle);
    UiBind::SetActive(status_revive, hero.StageCardStatus == StageCardStatus::Death);
}

// Also covers a dropped drag whose end never reached the card.
void Prefab_StageHero::OnBeginDrag(const engine::PointerData&) {
    _ignoringDrag = false; // a new gesture
}

void Prefab_StageHero::OnDrag(const engine::PointerData& data) {
    if (_ignoringDrag)
        return;
    _dragging = true;
    // Kept for DropCurrentDrag, which has no pointer data of its own.
    _lastStep = data;
    engine::Log::Debug(engine::Log::Format("{0}:isBeginDrag={1}", DirectionName(_direction), isBeginDrag));
    switch (_direction) {
    case DragDirection::None: {
        // The deciding step only classifies; spawning or scrolling starts with the next one. From
        // the press point, 51 up gives Up, exactly 50 up gives Other, and 30 up with 20 sideways
        // stays None.
        const CardDrag::Pull pull = CardDrag::Classify(data, CardDrag::Axis::Up);
        _direction = pull == CardDrag::Pull::Along   ? DragDirection::Up
                     : pull == CardDrag::Pull::Other ? DragDirection::Other
                                                     : DragDirection::None;
        return;
    }
    case DragDirection::Other:
        CardDrag::Forward(_scroll.Get(), data, isBeginDrag);
        return;
    case DragDirection::Up:
        break;
    }
    // Tested before isTrigger is set, so a refused pull leaves the card free, and a later step of
    // the same drag can still spawn once the limit is lifted.
    if (_isTecLimit && _isTecLimit()) {
        Game::SendEvent(GameEvents::showTips, 22);
        return;
    }
    if (isTrigger)
        return;
    // Set before the trigger runs: further steps of this drag then stop above, and a reset called
    // from inside the trigger is not overwritten.
    isTrigger = true;
    // The reset holds the card's object, wrapper and fill lives: a card rebuilt or refilled since is left
    // alone.
    engine::Handle<engine::GameObject> card(&GetGameObject());
    std::function<void()> reset = [this, card, life = Life().And(_fill.Token())] {
        if (card.Get() && life.Alive())
            isTrigger = false;
    };
    // Copies: the trigger may end this card (a roster change rebuilds the list).
    const Trigger trigger = _trigger;
    const std::function<void()> onHeroDragging = _onHeroDragging;
    // The card may be gone once this call returns, so only locals are used after it; anything that
    // reads a field belongs before it.
    if (trigger)
        trigger(_index, data, std::move(reset));
    if (onHeroDragging)
        onHeroDragging();
}

void Prefab_StageHero::OnEndDrag(const engine::PointerData& data) {
    // DropCurrentDrag has already sent the scroll view its end, so this one is swallowed.
    if (_ignoringDrag) {
        _ignoringDrag = false;
        return;
    }
    // isTrigger is left alone: after a spawn the card stays blocked until its reset or a new
    // status frees it.
    _dragging = false;
    _direction = DragDirection::None;
    isBeginDrag = false;
    if (engine::ScrollView* scroll = _scroll.Get())
        scroll->OnEndDrag(data);
}
