#pragma once

#include "run/tecs/StageTec.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class IRandom;
}

// The run's techs: those unlocked (in unlock order) and the ids that can still be unlocked.
class StageTecManager {
public:
    explicit StageTecManager(engine::IRandom& random) : _random(random) {}

    // The unlock list: the ids of the player's tech cards of group 0 or of groupId, in the profile's order.
    void SetUnlockList(int groupId);
    // Empties TecList, unlocks 0, 1 and 14; "Stage_TecManager_TecList_Update".
    void Reset();
    // A new StageTec at level 0 appended, the id's first occurrence taken out of the unlock list;
    // "Stage_TecManager_TecList_Update" with the id.
    void UnlockTec(int tecId);
    // Level + 1 (no test), SetEffect; "Stage_TecManager_TecList_Update".
    void UpGradeTec(StageTec& stageTec);
    // The first unlocked tech with that id, or null (for use within the step).
    StageTec* GetTec(int id);
    const StageTec* GetTec(int id) const;
    // An id drawn uniformly from the unlock list (it stays there); none when the list is empty.
    std::optional<int> RandomGetUnlockedTec();

    bool CanUnlock(int tecId) const;
    const std::vector<int>& UnlockTecIdList() const { return _unlockTecIdList; }
    // The unlocked techs; each is owned here and lives until the next run start (keep its id across frames).
    const std::vector<std::unique_ptr<StageTec>>& TecList() const { return _tecList; }

private:
    engine::IRandom& _random; // the run's source: every draw forks a new generator
    std::vector<int> _unlockTecIdList;
    std::vector<std::unique_ptr<StageTec>> _tecList;
};
