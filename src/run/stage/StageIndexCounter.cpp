/*
 * Moves the run's stage number on and decides what follows from it. Group runs update a record and
 * open windows at set stages, other runs open them at every step, and both win the war past their
 * own configured limit. The update event goes out before all this, so its listeners can still read
 * IsLastStage as false.
 */
#include "run/stage/StageIndexCounter.h"

#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "profile/wealth/StageRecordManager.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"

namespace {

// A group war opens the rank and tech windows when the new stage id is 4, 7, ..., 28.
bool OpensWindows(int stageId) {
    return stageId >= 4 && stageId <= 28 && (stageId - 4) % 3 == 0;
}

} // namespace

void StageIndexCounter::Reset() {
    StageId = Game::Config().StartStageId;
    IsLastStage = false;
    Game::SendEvent(GameEvents::Stage_StageCounter_Update);
}

void StageIndexCounter::IncreaseStageId() {
    ++StageId;
    Game::SendEvent(GameEvents::Stage_StageCounter_Update);
    int lastStage = 0;
    if (_stage.StageTypeManager.stageType == StageType::Stage) {
        // StageId is already the next stage, so the record takes the one before it.
        Game::World().PlayerData().StageRecordManager().Update(GroupId, StageId - 1);
        if (OpensWindows(StageId)) {
            Game::SendEvent(GameEvents::Stage_ShowRankWin);
            Game::SendEvent(GameEvents::Stage_ShowTecStore);
        }
        lastStage = Game::Config().FinishedStageId;
    } else {
        Game::SendEvent(GameEvents::Stage_ShowRankWin);
        Game::SendEvent(GameEvents::Stage_ShowTecStore);
        lastStage = Game::Config().FinishedStoryStageId;
    }
    // With a limit of 30, reaching 30 leaves that stage to be fought; only 31 wins the war.
    if (StageId > lastStage) {
        // Set before WinWar so that listeners of its event already see the war as won.
        IsLastStage = true;
        _stage.WinWar();
    }
}
