// Kept apart from HeroBaseInfo.cpp: the only modifier that talks to the game root, so code that builds base
// records without a game (the profile's tests) does not link the root.
#include "profile/cards/HeroBaseInfo.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"

void HeroBaseInfo::SubtractConsumeEnergy() {
    ConsumeEnergy = _consumeEnergy - 1;
    Game::SendEvent(GameEvents::Stage_StageHeroConsumeEnergy_Updat);
}
