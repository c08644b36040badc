#pragma once

#include "run/roster/Equipment.h"

#include <vector>

// Numbers the pieces the roster receives: one sequence for the whole run state, never reset and never saved,
// so a serial kept by a window can only ever name the piece it was taken from.
class EqSerials {
public:
    int Next() { return ++_last; }

private:
    int _last = 0;
};

// The equipment one roster hero holds, in the order received. Each piece added gets its own serial, so two
// pieces of one id are still told apart.
class EqManager {
public:
    explicit EqManager(EqSerials& serials) : _serials(serials) {}
    EqManager(const EqManager&) = delete;
    EqManager& operator=(const EqManager&) = delete;

    // Appends a copy of that id's row with the next serial; "Stage_StageCardEqManager_Update".
    void AddEqList(int id);
    // Takes out the held piece with the piece's serial (a piece without one: the first of its id); nothing
    // when none; "Stage_StageCardEqManager_Update".
    void RemoveEqList(const Equipment& equipment);
    bool Holds(int eqId) const;
    // The held piece with that serial, or null (for use within the step).
    const Equipment* Find(int serial) const;

    std::vector<Equipment> List;

private:
    EqSerials& _serials;
};
