#pragma once

#include "core/data/DesignDataValidator.h"

#include <iterator>

// The design ids the game's code names itself; the shipped data must hold a row for each. The start-up check
// of the game scene and the data tests both take them from here.
namespace FixedDesignIds {

// Every run starts with these five heroes (plus the group master).
inline constexpr int StartingRoster[] = {102, 114, 108, 109, 117};
// The machine catalogue of every run; the free machine is drawn from it.
inline constexpr int MachineCatalogue[] = {1, 2, 3, 4, 5};
// Unlocked at every run start: the hero limit, the machine limit and the first hero-list tech.
inline constexpr int AutoUnlockedTecs[] = {0, 1, 14};
// A new player's story.
inline constexpr int NewPlayerStory = 1;

// Adds the ids above to the required ids of the start-up check.
inline void AddTo(DesignDataLimits& limits) {
    limits.requiredHeroIds.assign(std::begin(StartingRoster), std::end(StartingRoster));
    limits.requiredMachineIds.assign(std::begin(MachineCatalogue), std::end(MachineCatalogue));
    limits.requiredTecIds.assign(std::begin(AutoUnlockedTecs), std::end(AutoUnlockedTecs));
    limits.requiredStoryIds = {NewPlayerStory};
}

} // namespace FixedDesignIds
