#pragma once

#include "run/roster/StageHero.h"

#include <memory>
#include <vector>

class Stage;

// The run's roster: at most one entry per hero id, in the order heroes joined. Entries are owned here;
// whatever keeps one across frames keeps its hero id and looks it up again.
class StageHeroManager {
public:
    explicit StageHeroManager(::Stage& stage) : _stage(stage) {}

    // A duplicate of a held hero, else a new entry; "Stage_StageHeroManager_Update".
    void AddStageHeroList(int id);
    void RemoveStageHeroList(const StageHero& stageHero);
    void ClearStageHeroList();
    // The entry with that hero id, or null (for use within the step).
    StageHero* GetStageHero(int id) const;
    void SubStageCardReviveRounds();
    // Battle-start experience: each hero on the field (a copy of the list taken now) gains exp, one every
    // 0.2 s of scaled time, the first at once; units gone from the field or the roster are skipped.
    void AddExp(int exp);

    const std::vector<std::unique_ptr<StageHero>>& StageHeroList() const { return _stageHeroList; }

    // The serials of every piece the roster's heroes receive.
    ::EqSerials EqSerials;

private:
    ::Stage& _stage;
    std::vector<std::unique_ptr<StageHero>> _stageHeroList;
};
