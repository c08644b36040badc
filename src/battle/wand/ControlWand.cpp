#include "battle/wand/ControlWand.h"

#include "battle/wand/DragableUnit.h"
#include "core/game/Game.h"

void ControlWand::Init() {
    Game::RegGameMode(*this);
}

void ControlWand::SetDrag(::DragableUnit& dragableUnit, std::function<void()> onComplete) {
    DragableUnit = &dragableUnit;
    _onComplete.push_back(OnCompleteAction.Subscribe(std::move(onComplete)));
}

void ControlWand::PrepareUpdate() {}

void ControlWand::PlayingUpdate() {}
