/*
 * Recomputes the hero limit flag whenever the limit or the count changes, and sends the event
 * afterwards, so listeners see the new flag. It is set at equality: 5 heroes under a limit of 5.
 */
#include "run/tecs/Tec0EffectManager.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "run/tecs/StageTecManager.h"

void Tec0EffectManager::SetTecEffect() {
    const StageTec* tec = _stageTecManager.GetTec(0);
    if (!tec)
        return;
    HeroLimit = tec->TecEffectA;
    IsTecLimit = HeroCount >= HeroLimit;
    Game::SendEvent(GameEvents::Stage_TecHeroManager_HeroLimit_Update);
}

void Tec0EffectManager::SetHeroCount(int heroCount) {
    HeroCount = heroCount;
    IsTecLimit = HeroCount >= HeroLimit;
    Game::SendEvent(GameEvents::Stage_TecHeroManager_HeroCount_Update);
}
