#pragma once

#include "core/container/IController.h"
#include "run/roster/StageCardStatus.h"

#include <functional>

class World;
class Stage;
class StageHero;

// The roster entries' use cases.
class StageHeroController final : public AOT::Core::IController {
public:
    StageHeroController(); // the game's world
    explicit StageHeroController(std::function<::World&()> world);

    // The sale of a roster hero: "Stage_StageHeroManager_Update".
    void RemoveStageCardList(const StageHero& stageHero);
    // The status of the roster hero with that id (logged and ignored when none).
    void SetStageCardStatus(int heroId, StageCardStatus status);

private:
    ::Stage& Stage();

    std::function<::World&()> _world;
};
