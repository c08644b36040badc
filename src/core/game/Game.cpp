/*
 * Boots the game scene and then acts as the lookup point for its services. Start drives the
 * numbered steps through RunStep, which records the step's name, so a failure ends as a stored
 * error text and a log line naming where it stopped. Steps that belong to outside subsystems go
 * through the wiring the constructor received. After step 1 the static accessors, the event calls
 * and the wand calls reach everything through the one recorded instance, and a missing target
 * throws GameRootError. The shared objects sit at file level instead, so they need no instance.
 */
#include "core/game/Game.h"

#include "core/assets/AudioManager.h"
#include "core/assets/Resource.h"
#include "core/data/DesignData.h"
#include "core/events/GameEvents.h"
#include "core/game/FrameOrder.h"
#include "core/game/IGameWiring.h"
#include "core/gamemode/GameModeHandler.h"
#include "core/timers/Timer.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/routine/Task.h"

#include <exception>

using AOT::Core::ControllerServiceContainer;
using AOT::Core::Systems::Messaging::MessagingManager;

// Does not own the root. Step 1 sets it; the destructor and OnDestroy clear it.
Game* Game::_instance = nullptr;

namespace {

// The four shared objects: made once per process, before any instance.
OwnedPtr<SkipChestCounter> g_skipChestCounter;
OwnedPtr<CDKeyRewardCounter> g_cdKeyRewardCounter;
OwnedPtr<MerchantGoodsPool> g_merchantGoodsPool;
OwnedPtr<StageRewardCounter> g_stageRewardCounter;

template <class T> T& Shared(const OwnedPtr<T>& object, std::string_view accessor);

} // namespace

Game::Game(std::unique_ptr<IGameWiring> wiring)
    : _wiring(std::move(wiring)), _messagingManager(std::make_unique<MessagingManager>()),
      _controllerServiceContainer(std::make_unique<ControllerServiceContainer>()) {
    // Tests the member, because the parameter has already been moved from and would always be null
    // here. Wiring() relies on this check when it dereferences without one.
    if (!_wiring)
        throw std::invalid_argument("Game needs the wiring of the game scene");
}

// Clears the pointer only if it is still this object's. If root B has recorded itself before root
// A is deleted, A's destructor leaves B in place.
Game::~Game() {
    if (_instance == this)
        _instance = nullptr;
}

// From this callback on TryInstance() gives null and Instance() throws, even if the object itself
// is deleted later.
void Game::OnDestroy() {
    if (_instance == this)
        _instance = nullptr;
}

// Must be called before step 2, which throws without the data. A second call destroys the earlier
// data, and with it whatever references from ConfigSO(), Config() and DataTable() are still held.
void Game::SetDesignData(std::unique_ptr<DesignData> designData) {
    _designData = std::move(designData);
}

void Game::SetWorld(OwnedPtr<::World> world) {
    _world = std::move(world);
}

// Replaces all four together: an object from an earlier call is destroyed, and an empty argument
// leaves that slot uninstalled, so its accessor throws.
void Game::InstallSharedObjects(OwnedPtr<::SkipChestCounter> skipChestCounter,
                                OwnedPtr<::CDKeyRewardCounter> cdKeyRewardCounter,
                                OwnedPtr<::MerchantGoodsPool> merchantGoodsPool,
                                OwnedPtr<::StageRewardCounter> stageRewardCounter) {
    g_skipChestCounter = std::move(skipChestCounter);
    g_cdKeyRewardCounter = std::move(cdKeyRewardCounter);
    g_merchantGoodsPool = std::move(merchantGoodsPool);
    g_stageRewardCounter = std::move(stageRewardCounter);
}

bool Game::SharedObjectsInstalled() {
    return g_skipChestCounter && g_cdKeyRewardCounter && g_merchantGoodsPool && g_stageRewardCounter;
}

// ---- start-up ----

void Game::RecordInstance() {
    _instance = this;
}

// The name is stored before the step runs and is not cleared afterwards, so after an exception it
// still names the failed step, and after a full run it stays "14 music".
void Game::RunStep(const char* name, const std::function<void()>& step) {
    _startUpStep = name;
    step();
}

void Game::RunStartUp() {
    // Cleared so that a repeated run holds an early save back again until its own step 11.
    _startUpDone = false;
    _coversAnnounced = false;
    _saveLoadedEarly = false;
    // Comes first because SendEvent and the static accessors used by later steps go through the
    // recorded instance.
    RunStep("1 instance", [this] {
        RecordInstance();
        // A scene started again after a pause begins unpaused.
        GetEngine().GetTime().SetScale(1);
    });
    RunStep("2 DataTable.Init", [this] {
        if (!_designData)
            Missing("DataTable", "no design data was given to the game root");
        _designData->dataTable.Init();
    });
    RunStep("3 Resource.Init", [this] { Require(resource, "Resource").Init(); });
    RunStep("4 MerchantGoodsPool", [this] { _wiring->FillMerchantGoodsPool(*this); });
    RunStep("5 field", [this] { _wiring->InitField(*this); });
    RunStep("6 UIManager.Init", [this] { _wiring->InitPages(*this); });
    RunStep("7 World", [this] { _wiring->MakeWorld(*this); });
    RunStep("8 RegControllers", [this] { _wiring->RegControllers(*_controllerServiceContainer); });
    RunStep("9-10 GameSaves", [this] {
        // Captures a handle instead of this: a save reported after the root is destroyed finds
        // null and does nothing. The callback may run inside StartSaves or much later; StartGame
        // copes with both.
        _wiring->StartSaves(*this, [self = Self<Game>()] {
            if (Game* game = self.Get())
                game->StartGame();
        });
    });
    RunStep("11 covers", [this] {
        SendEvent(GameEvents::IsPullSavesSuccess, false);
        SendEvent(GameEvents::IsNetworkRequest, true);
        // Must be set before the StartGame call below, which would otherwise only mark the save as
        // early again and return. With an early save, listeners get IsPullSavesSuccess false,
        // IsNetworkRequest true, then true and false.
        _coversAnnounced = true;
        if (_saveLoadedEarly)
            StartGame();
    });
    RunStep("12 VideoAD", [this] { _wiring->InitVideoAd(*this); });
    RunStep("13 screen", [this] { ApplyScreenSettings(); });
    RunStep("14 music", [] { AudioManager().PlayMusic(1); });
    _startUpDone = true;
}

// Before step 11 it only notes the report, because step 11's own events would otherwise follow and
// overwrite the loaded state. After that, each call sends both events again.
void Game::StartGame() {
    if (!_coversAnnounced) {
        _saveLoadedEarly = true;
        return;
    }
    _saveLoadedEarly = false;
    SendEvent(GameEvents::IsPullSavesSuccess, true);
    SendEvent(GameEvents::IsNetworkRequest, false);
}

void Game::ApplyScreenSettings() {
    engine::App& app = engine::App::Of(GetEngine());
    // Holds only until the first Update, which sets kNeverSleep.
    app.SetSleepTimeout(0);
    app.SetOrientation(engine::ScreenOrientation::Portrait);
    app.SetAutoRotation(engine::AutoRotation{true, false, false, false});
}

// Lets no exception out to the engine. After a failure the later steps are skipped, StartUpDone()
// stays false, and StartUpError() gives the reason.
void Game::Start() {
    try {
        RunStartUp();
    } catch (const std::exception& e) {
        _startUpError = e.what();
        engine::Log::Exception("Game start-up stopped at step " + _startUpStep, std::current_exception());
    } catch (...) {
        // Something thrown that is not a std::exception has no what() to store, so a fixed text
        // keeps StartUpError() from being empty.
        _startUpError = "unknown error";
        engine::Log::Exception("Game start-up stopped at step " + _startUpStep, std::current_exception());
    }
}

void Game::Update() {
    engine::App::Of(GetEngine()).SetSleepTimeout(engine::App::kNeverSleep);
}

// The highest value in FrameOrder, 400, so the root updates after the mode handler (100), the
// timer (200) and the energy bars (300).
int Game::UpdateOrder() const {
    return FrameOrder::Game;
}

// ---- accessors ----

void Game::Missing(std::string_view accessor, std::string_view what) {
    // For example, World() before step 7 gives "Game.World: the World is made at start-up step 7".
    std::string text = "Game." + std::string(accessor) + ": " + std::string(what);
    engine::Log::Error(text);
    throw GameRootError(text);
}

namespace {

// Builds the same message form as Missing, which is private to Game and out of reach for this free
// function. It does not look at the instance, so the shared objects can be read before a root
// exists.
template <class T> T& Shared(const OwnedPtr<T>& object, std::string_view accessor) {
    if (!object) {
        std::string text = "Game." + std::string(accessor) + ": the shared object was not installed";
        engine::Log::Error(text);
        throw GameRootError(text);
    }
    return *object;
}

} // namespace

// Accessors that need the root call this before checking their own target, so Timer() without a
// root reports "Game.instance", not "Game.Timer".
Game& Game::Instance() {
    if (!_instance)
        Missing("instance", "the game root does not exist (start-up has not run, or the scene has gone)");
    return *_instance;
}

// Resolves the handle on each call, so a target destroyed since the scene set-up is reported here.
// A reference kept by the caller gets no such check.
template <class T> T& Game::Require(const engine::Handle<T>& handle, std::string_view accessor) {
    T* target = handle.Get();
    if (!target)
        Missing(accessor, "not set by the scene set-up, or destroyed");
    return *target;
}

const DesignData& Game::Design(std::string_view accessor) {
    Game& game = Instance();
    if (!game._designData)
        Missing(accessor, "no design data was given to the game root");
    return *game._designData;
}

const ::ConfigSO& Game::ConfigSO() {
    return Design("ConfigSO").configSO;
}

const ::Config& Game::Config() {
    return Design("Config").config;
}

// Checks only that the design data was given. The table's Init runs in step 2, so reads belong
// after it.
const ::DataTable& Game::DataTable() {
    return Design("DataTable").dataTable;
}

::SkipChestCounter& Game::SkipChestCounter() {
    return Shared(g_skipChestCounter, "SkipChestCounter");
}
::CDKeyRewardCounter& Game::CdKeyRewardCounter() {
    return Shared(g_cdKeyRewardCounter, "CdKeyRewardCounter");
}
::MerchantGoodsPool& Game::MerchantGoodsPool() {
    return Shared(g_merchantGoodsPool, "MerchantGoodsPool");
}
::StageRewardCounter& Game::StageRewardCounter() {
    return Shared(g_stageRewardCounter, "StageRewardCounter");
}

::IResource& Game::Resource() {
    return Require(Instance().resource, "Resource");
}
::AudioManager& Game::AudioManager() {
    return Require(Instance().audioManager, "AudioManager");
}
::StageHandler& Game::StageHandler() {
    return Require(Instance().stageHandler, "StageHandler");
}
::PlayerSpawner& Game::PlayerSpawner() {
    return Require(Instance().playerSpawner, "PlayerSpawner");
}
engine::GameObject& Game::SkillTarget() {
    return Require(Instance().skillTarget, "SkillTarget");
}
::SpecialSkillTarget& Game::SpecialSkillTarget() {
    return Require(Instance().specialSkillTarget, "SpecialSkillTarget");
}
::GreatWall& Game::GreatWall() {
    return Require(Instance().greatWall, "GreatWall");
}
::EnergyBarManager& Game::EnergyBarManager() {
    return Require(Instance().energyBarManager, "EnergyBarManager");
}
::TransParManager& Game::TransParManager() {
    return Require(Instance().transParManager, "TransParManager");
}
::GameModeHandler& Game::GameModeHandler() {
    return Require(Instance().gameModeHandler, "GameModeHandler");
}
::Timer& Game::Timer() {
    return Require(Instance().timer, "Timer");
}
::RecipeHanlder& Game::RecipeHanlder() {
    return Require(Instance().recipeHanlder, "RecipeHanlder");
}
::GridHandler& Game::GridHandler() {
    return Require(Instance().gridHandler, "GridHandler");
}
::MonsterPool& Game::MonsterGoPool() {
    return Require(Instance().monsterGoPool, "MonsterGoPool");
}
::DeathWordsPool& Game::DeathWordsPool() {
    return Require(Instance().deathWordsPool, "DeathWordsPool");
}
::GameSaves& Game::GameSaves() {
    return Require(Instance().gameSaves, "GameSaves");
}
::CDKeyHandle& Game::CDKeyHandle() {
    return Require(Instance().cDKeyHandle, "CDKeyHandle");
}
::VideoAD& Game::VideoAd() {
    return Require(Instance().videoAd, "VideoAd");
}

::World* Game::TryWorld() {
    // Reads the pointer directly, since Instance() would log and throw when there is no root.
    return _instance ? _instance->_world.Get() : nullptr;
}

::World& Game::World() {
    Game& game = Instance();
    if (!game._world)
        Missing("World", "the World is made at start-up step 7");
    return *game._world;
}

GameModes Game::Mode() {
    return GameModeHandler().GameMode;
}

// ---- operations ----

MessagingManager& Game::Bus() {
    // Needs no null check, as the constructor always makes the bus. The bus belongs to the
    // instance, so subscriptions and keys do not carry over to a later root.
    return *Instance()._messagingManager;
}

IGameWiring& Game::Wiring() {
    return *Instance()._wiring;
}

Game::EventKey Game::RegEvent(std::string_view eventName, EventHandler handler) {
    return Bus().RegEvent(eventName, std::move(handler));
}

Game::EventKey Game::RegEvent(std::string_view eventName, engine::Lifetime owner, EventHandler handler) {
    return Bus().RegEvent(eventName, std::move(owner), std::move(handler));
}

bool Game::RemoveEvent(EventKey key) {
    return Bus().RemoveEvent(key);
}

void Game::RegGameMode(IGameModeComponent& component) {
    GameModeHandler().Reg(component);
}

void Game::RemoveGameMode(IGameModeComponent& component) {
    GameModeHandler().Remove(component);
}

void Game::SetGameMode(GameModes mode) {
    // Set before the event goes out, so a listener that calls Mode() already reads the new value.
    GameModeHandler().GameMode = mode;
    SendEvent(GameEvents::GameMode_Change, mode);
}

void Game::SetWandControlToDrag(DragableUnit& dragableUnit, std::function<void()> onComplete) {
    Wiring().SetWandControlToDrag(dragableUnit, std::move(onComplete));
}

Coin* Game::GetWandControlToPickUpCoin() {
    return Wiring().GetWandControlToPickUpCoin();
}

Item* Game::GetWandControlToPickUpItem() {
    return Wiring().GetWandControlToPickUpItem();
}

Tomb* Game::GetWandControlToPickUpTomb() {
    return Wiring().GetWandControlToPickUpTomb();
}

std::pair<std::string, std::string> Game::GetUser() {
    return Wiring().GetUser();
}

engine::Task<void> Game::Logout() {
    // Fetched outside the try, so a missing root throws straight to the caller instead of becoming
    // a failed task.
    IGameWiring& wiring = Wiring();
    try {
        return wiring.Logout();
    } catch (...) {
        // A failure before the first wait is the task's result too: the caller then does not quit.
        engine::Promise<void> failed;
        // std::current_exception() gives the failure only while the handler is active, so it is
        // captured here.
        failed.SetError(std::current_exception());
        return failed.GetTask();
    }
}
