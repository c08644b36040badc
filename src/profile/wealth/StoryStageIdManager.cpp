/*
 * Holds the current story stage id, set either by a random draw from the story tables or from a
 * saved value, and sends the update event after both.
 */
#include "profile/wealth/StoryStageIdManager.h"

#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "engine/util/Random.h"
#include "profile/world/IProfileServices.h"

#include <stdexcept>

void StoryStageIdManager::Reset() {
    const auto& stories = _services->ConfigSO().StoryStageManager.storyStageDataSOs;
    // Tested before the draw, since an empty list has no index to pick.
    if (stories.empty())
        throw std::out_of_range("StoryStageIdManager.Reset: there are no story tables");
    const auto random = _services->RandomSource().Fork();
    const int index = random->Next(0, static_cast<int>(stories.size()));
    // The table's own id is stored, not its position in the list.
    _storyStageId = stories[static_cast<std::size_t>(index)].StoryStageId;
    Announce();
}

void StoryStageIdManager::SaveLoad(int storyStageId) {
    _storyStageId = storyStageId;
    Announce();
}

void StoryStageIdManager::Announce() {
    _services->SendEvent(GameEvents::P_StoryStageId_Update);
}
