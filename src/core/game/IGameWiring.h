#pragma once

#include <functional>
#include <string>
#include <utility>

namespace AOT::Core {
class ControllerServiceContainer;
}
namespace engine {
template <class T> class Task;
}

class Game;
class DragableUnit;
class Coin;
class Item;
class Tomb;

// The game root's calls into the subsystems outside the application core: profile, run, battle, platform and
// pages. The game scene's set-up (GameScene.cpp) provides the implementation; tests provide fakes.
// The start-up calls run in the root's order, each after the previous one has returned.
class IGameWiring {
public:
    virtual ~IGameWiring() = default;

    // Start-up step 4: clear the goods catalogue, fill it from the goods, hero and tech tables, then split it
    // into its pools (Yuanbao, Yuque, Ling, Hero, Tec).
    virtual void FillMerchantGoodsPool(Game& game) = 0;
    // Step 5: GridHandler, ControlWand, StageHandler, SpecialSkillTarget, RecipeHanlder, each Init, in this
    // order.
    virtual void InitField(Game& game) = 0;
    // Step 6: build every page and subscribe the page manager's handlers (UIManager::Init).
    virtual void InitPages(Game& game) = 0;
    // Step 7: make the World (with the run state and an empty profile) and hand it to Game::SetWorld.
    virtual void MakeWorld(Game& game) = 0;
    // Step 8: register the five controllers, in their order.
    virtual void RegControllers(AOT::Core::ControllerServiceContainer& container) = 0;
    // Steps 9 and 10: initialise the cloud save, subscribe onGameSaveLoaded to its loaded notification, then
    // start the pull without waiting for it. The subscription comes first, so a pull that reports at once is
    // still heard.
    virtual void StartSaves(Game& game, std::function<void()> onGameSaveLoaded) = 0;
    // Step 12: initialise the ad service, ask for its permissions, load one rewarded video.
    virtual void InitVideoAd(Game& game) = 0;

    // The touch wand's hand-overs.
    virtual void SetWandControlToDrag(DragableUnit& dragableUnit, std::function<void()> onComplete) = 0;
    virtual Coin* GetWandControlToPickUpCoin() = 0;
    virtual Item* GetWandControlToPickUpItem() = 0;
    virtual Tomb* GetWandControlToPickUpTomb() = 0;

    // The signed-in backend user: (object id, "nickname").
    virtual std::pair<std::string, std::string> GetUser() = 0;
    // The platform logout, then the login kit's, then the compliance kit's close.
    virtual engine::Task<void> Logout() = 0;
};
