/*
 * Holds the coin balance and reports each outcome by event: a numbered tip for the player, and an
 * update event when the balance was set or changed. Both operations reject negative amounts first,
 * so a gain cannot take coins and a payment cannot add them.
 */
#include "run/resources/StageCoinManager.h"

#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"

void StageCoinManager::Reset() {
    CoinCount = Game::Config().StageCoinInit;
    Game::SendEvent(GameEvents::Stage_StageCoin_UpDate);
}

void StageCoinManager::IncreaseCoinCount(int coinCount) {
    if (coinCount < 0) {
        engine::Log::Warning("StageCoinManager.IncreaseCoinCount: a negative amount " +
                             engine::FormatInt(coinCount) + " is refused");
        return;
    }
    // The limit is tested before the gain, not after: with a limit of 100, 95 coins plus 20 become
    // 115, and the next gain is lost.
    if (CoinCount < CoinLimit) {
        CoinCount += coinCount;
        Game::SendEvent(GameEvents::showTips, 25);
        Game::SendEvent(GameEvents::Stage_StageCoin_UpDate);
    } else {
        Game::SendEvent(GameEvents::showTips, 26);
    }
}

bool StageCoinManager::DecreaseCoinCount(int cost) {
    // A negative cost would pass the balance test below and raise the balance when subtracted.
    if (cost < 0) {
        engine::Log::Warning("StageCoinManager.DecreaseCoinCount: a negative cost " +
                             engine::FormatInt(cost) + " is refused");
        return false;
    }
    if (CoinCount < cost) {
        Game::SendEvent(GameEvents::showTips, 24);
        return false;
    }
    CoinCount -= cost;
    Game::SendEvent(GameEvents::Stage_StageCoin_UpDate);
    return true;
}
