#pragma once

#include "core/container/ControllerServiceContainer.h"
#include "core/game/OwnedPtr.h"
#include "core/gamemode/GameModes.h"
#include "core/messaging/MessagingManager.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/log/Log.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class GameObject;
template <class T> class Task;
} // namespace engine

struct Config;
struct ConfigSO;
class DataTable;
struct DesignData;
class IResource;
class Resource;
class AudioManager;
class SkipChestCounter;
class CDKeyRewardCounter;
class MerchantGoodsPool;
class StageRewardCounter;
class StageHandler;
class PlayerSpawner;
class SpecialSkillTarget;
class GreatWall;
class EnergyBarManager;
class TransParManager;
class GameModeHandler;
class Timer;
class RecipeHanlder;
class GridHandler;
class ControlWand;
class MonsterPool;
class DeathWordsPool;
class UIManager;
class World;
class GameSaves;
class CDKeyHandle;
class VideoAD;
class IGameModeComponent;
class IGameWiring;
class DragableUnit;
class Coin;
class Item;
class Tomb;

// An accessor of the game root used before the root exists, or before the scene set-up gave it its target.
class GameRootError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The root of the game scene and the service locator of the whole program. The scene set-up (GameScene.cpp)
// assigns the public fields, then the engine's Start runs the start-up. Static accessors read the single
// instance; one whose target is missing logs an error and throws GameRootError (never a null dereference).
class Game final : public engine::Component {
public:
    using EventKey = AOT::Core::Systems::Messaging::EventKey;
    using EventHandler = AOT::Core::Systems::Messaging::EventHandler;

    // Animation state names the units start.
    struct Animations {
        static constexpr std::string_view Hero_Idle = "Hero_Idle";
        static constexpr std::string_view Hero_Attack = "Hero_Attack";
        static constexpr std::string_view Machine_Idle = "Machine_Idle";
        static constexpr std::string_view Machine_Attack = "Machine_Attack";
        static constexpr std::string_view Monster_Idle = "Monster_Idle";
        static constexpr std::string_view Monster_Move = "Monster_Move";
    };

    // Makes the message bus and the controller container.
    explicit Game(std::unique_ptr<IGameWiring> wiring);
    ~Game() override;

    // ---- fields set by the scene set-up ----
    engine::Handle<::Resource> resource;
    engine::Handle<::AudioManager> audioManager;
    engine::Handle<::StageHandler> stageHandler;
    engine::Handle<::PlayerSpawner> playerSpawner;
    engine::Handle<engine::GameObject> skillTarget;
    engine::Handle<::SpecialSkillTarget> specialSkillTarget;
    engine::Handle<::GreatWall> greatWall;
    engine::Handle<::EnergyBarManager> energyBarManager;
    engine::Handle<::TransParManager> transParManager;
    engine::Handle<::GameModeHandler> gameModeHandler;
    engine::Handle<::Timer> timer;
    engine::Handle<::RecipeHanlder> recipeHanlder;
    engine::Handle<::GridHandler> gridHandler;
    engine::Handle<::ControlWand> ControlWand;
    engine::Handle<::MonsterPool> monsterGoPool;
    engine::Handle<::DeathWordsPool> deathWordsPool;
    engine::Handle<::UIManager> UIManager;
    engine::Handle<::GameSaves> gameSaves;
    engine::Handle<::CDKeyHandle> cDKeyHandle;
    engine::Handle<::VideoAD> videoAd;

    // The design data: ConfigSO, Config and DataTable of one load of data/design.
    void SetDesignData(std::unique_ptr<DesignData> designData);
    // Start-up step 7 hands over the game model root.
    void SetWorld(OwnedPtr<::World> world);

    // The four shared objects outlive every instance; the game installs them once per process.
    static void InstallSharedObjects(OwnedPtr<::SkipChestCounter> skipChestCounter,
                                     OwnedPtr<::CDKeyRewardCounter> cdKeyRewardCounter,
                                     OwnedPtr<::MerchantGoodsPool> merchantGoodsPool,
                                     OwnedPtr<::StageRewardCounter> stageRewardCounter);
    static bool SharedObjectsInstalled();

    // ---- start-up ----
    // Step 1 on its own: records this component as the instance (for tests of other subsystems).
    void RecordInstance();
    // The 14 steps in order; an exception ends the sequence at its step (StartUpStep names it) and
    // propagates.
    void RunStartUp();
    // The save-loaded listener: "IsPullSavesSuccess" (true), then "IsNetworkRequest" (false). A load reported
    // before step 11 has announced the covers is held back until right after step 11.
    void StartGame();
    // The step running or last run ("" before start-up), for logs and tests.
    const std::string& StartUpStep() const { return _startUpStep; }
    bool StartUpDone() const { return _startUpDone; }
    // Why start-up stopped ("" while it has not), e.g. for the executable's exit line.
    const std::string& StartUpError() const { return _startUpError; }

    // ---- static accessors ----
    static Game& Instance();
    static Game* TryInstance() { return _instance; }
    static const ::ConfigSO& ConfigSO();
    static const ::Config& Config();
    static const ::DataTable& DataTable();
    static ::IResource& Resource();
    static ::AudioManager& AudioManager();
    static ::SkipChestCounter& SkipChestCounter();
    static ::CDKeyRewardCounter& CdKeyRewardCounter();
    static ::MerchantGoodsPool& MerchantGoodsPool();
    static ::StageRewardCounter& StageRewardCounter();
    static ::StageHandler& StageHandler();
    static ::PlayerSpawner& PlayerSpawner();
    static engine::GameObject& SkillTarget();
    static ::SpecialSkillTarget& SpecialSkillTarget();
    static ::GreatWall& GreatWall();
    static ::EnergyBarManager& EnergyBarManager();
    static ::TransParManager& TransParManager();
    static ::GameModeHandler& GameModeHandler();
    static ::Timer& Timer();
    static ::RecipeHanlder& RecipeHanlder();
    static ::GridHandler& GridHandler();
    static ::MonsterPool& MonsterGoPool();
    static ::DeathWordsPool& DeathWordsPool();
    static GameModes Mode();
    static ::World& World();
    // The World, or null without a game root or before start-up step 7 (no error line).
    static ::World* TryWorld();
    static ::GameSaves& GameSaves();
    static ::CDKeyHandle& CDKeyHandle();
    static ::VideoAD& VideoAd();

    // ---- operations ----
    template <class... Args> static void SendEvent(std::string_view eventName, const Args&... args) {
        Bus().SendEvent(eventName, args...);
    }
    // Subscribes for the life of the program; keep the key to remove it. Anything that can be destroyed uses
    // the owner form (skipped and dropped once the owner's life ends) or removes its key when it goes.
    static EventKey RegEvent(std::string_view eventName, EventHandler handler);
    static EventKey RegEvent(std::string_view eventName, engine::Lifetime owner, EventHandler handler);
    static bool RemoveEvent(EventKey key);

    // The controller of class T. Before the instance exists: logs "找不到控制器" + class name and throws
    // GameRootError; an unregistered class throws NotImplementedError (class name + " hasn't register!").
    template <class T> static T& GetController() {
        if (!_instance) {
            const std::string name = AOT::Core::ControllerServiceContainer::ClassName<T>();
            engine::Log::Error("找不到控制器" + name);
            throw GameRootError("找不到控制器" + name);
        }
        T* controller = _instance->_controllerServiceContainer->Get<T>();
        if (!controller)
            throw GameRootError("the controller registered as " +
                                AOT::Core::ControllerServiceContainer::ClassName<T>() +
                                " is of another class");
        return *controller;
    }

    // The game-mode loop: add (no duplicate check) and remove the first registration.
    static void RegGameMode(IGameModeComponent& component);
    static void RemoveGameMode(IGameModeComponent& component);
    // Sets the loop's mode, then sends "GameMode_Change" with it, on every call.
    static void SetGameMode(GameModes mode);

    static void SetWandControlToDrag(DragableUnit& dragableUnit, std::function<void()> onComplete);
    // The pickup the wand last took on a tap, or null.
    static Coin* GetWandControlToPickUpCoin();
    static Item* GetWandControlToPickUpItem();
    static Tomb* GetWandControlToPickUpTomb();
    // (object id, "nickname") of the signed-in backend user.
    static std::pair<std::string, std::string> GetUser();
    // The platform logout, then the login kit's, then the compliance kit's close; a failure fails the task.
    static engine::Task<void> Logout();

    int UpdateOrder() const override;
    std::string TypeName() const override { return "Game"; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static AOT::Core::Systems::Messaging::MessagingManager& Bus();
    static IGameWiring& Wiring();
    // Logs and throws GameRootError: "Game.<accessor>: <what is missing>".
    [[noreturn]] static void Missing(std::string_view accessor, std::string_view what);
    // The instance's design data; Missing(accessor, ...) when none was given.
    static const DesignData& Design(std::string_view accessor);
    template <class T> static T& Require(const engine::Handle<T>& handle, std::string_view accessor);
    void RunStep(const char* name, const std::function<void()>& step);
    void ApplyScreenSettings();

    static Game* _instance;

    std::unique_ptr<IGameWiring> _wiring;
    std::unique_ptr<AOT::Core::Systems::Messaging::MessagingManager> _messagingManager;
    std::unique_ptr<AOT::Core::ControllerServiceContainer> _controllerServiceContainer;
    std::unique_ptr<DesignData> _designData;
    OwnedPtr<::World> _world;
    std::string _startUpStep;
    bool _startUpDone = false;
    std::string _startUpError;
    bool _coversAnnounced = false; // step 11 has run
    bool _saveLoadedEarly = false; // the save reported before step 11
};
