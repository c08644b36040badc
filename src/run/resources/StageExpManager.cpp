/*
 * Tracks experience between a configured start value and a cap that applies to gains only. Gains
 * and losses share one sign check, and an accepted call sends the update event even if the value
 * stayed the same.
 */
#include "run/resources/StageExpManager.h"

#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"

#include <algorithm>

namespace {

// True means the caller must return without changing anything; operation only names the caller in
// the log.
bool Refused(const char* operation, int exp) {
    if (exp >= 0)
        return false;
    engine::Log::Warning(std::string("StageExpManager.") + operation + ": a negative amount " +
                         engine::FormatInt(exp) + " is refused");
    return true;
}

} // namespace

void StageExpManager::Reset() {
    Exp = Game::Config().StageExpInit;
    Game::SendEvent(GameEvents::Stage_StageExp_UpDate);
}

void StageExpManager::IncreaseExp(int exp) {
    if (Refused("IncreaseExp", exp))
        return;
    // Widened so the sum cannot overflow: 90 plus 30 with a cap of 100 gives 100. Exactly at the
    // cap neither branch runs.
    if (Exp < ExpLimit)
        Exp = static_cast<int>(std::min<long long>(static_cast<long long>(Exp) + exp, ExpLimit));
    else if (Exp > ExpLimit)
        Exp = ExpLimit;
    Game::SendEvent(GameEvents::Stage_StageExp_UpDate);
}

void StageExpManager::DecreaseExp(int exp) {
    if (Refused("DecreaseExp", exp))
        return;
    Exp -= exp;
    Game::SendEvent(GameEvents::Stage_StageExp_UpDate);
}
