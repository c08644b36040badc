#pragma once

#include "core/data/DesignDataValidator.h"

#include <iterator>

// The design ids and limits the game's code fixes itself: the shipped data must hold a row for each id and
// agree with each limit. The start-up check of the game scene and the data tests both take them from here.
namespace FixedDesignIds {

// Every run starts with these five heroes (plus the group master).
inline constexpr int StartingRoster[] = {102, 114, 108, 109, 117};
// The machine catalogue of every run; the free machine is drawn from it.
inline constexpr int MachineCatalogue[] = {1, 2, 3, 4, 5};
// Unlocked at every run start: the hero limit, the machine limit and the first hero-list tech.
inline constexpr int AutoUnlockedTecs[] = {0, 1, 14};
// A new player's story.
inline constexpr int NewPlayerStory = 1;
// The playable groups; a run of each reads the group's master.
inline constexpr int PlayableGroups[] = {1, 2, 3};
// Equipment whose effect the code fixes: the passive pieces, then the special pieces.
inline constexpr int CodeEquipmentIds[] = {205, 305, 401, 501, 402, 502, 403, 503, 404, 504,
                                           505, 506, 509, 513, 507, 508, 510, 511, 512};
// Chests give hero cards below star 5 and tech cards up to level 10, and the card marks read the same bounds,
// so the data's star and level limits must be these.
inline constexpr int HeroCardStarLimit = 5;
inline constexpr int TecCardLevelLimit = 11;

// Adds the ids and limits above to the start-up check.
inline void AddTo(DesignDataLimits& limits) {
    limits.requiredHeroIds.assign(std::begin(StartingRoster), std::end(StartingRoster));
    limits.requiredMachineIds.assign(std::begin(MachineCatalogue), std::end(MachineCatalogue));
    limits.requiredTecIds.assign(std::begin(AutoUnlockedTecs), std::end(AutoUnlockedTecs));
    limits.requiredStoryIds = {NewPlayerStory};
    limits.requiredGroupIds.assign(std::begin(PlayableGroups), std::end(PlayableGroups));
    limits.startingRoster.assign(std::begin(StartingRoster), std::end(StartingRoster));
    limits.machineCatalogue.assign(std::begin(MachineCatalogue), std::end(MachineCatalogue));
    limits.requiredEqIds.assign(std::begin(CodeEquipmentIds), std::end(CodeEquipmentIds));
    limits.heroCardStarLimit = HeroCardStarLimit;
    limits.tecCardLevelLimit = TecCardLevelLimit;
}

} // namespace FixedDesignIds
