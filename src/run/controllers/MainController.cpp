/*
 * Carries out the player's choices about a war: start it, skip it for chests, clear it or leave
 * it. StartWar and SkipWar first test their conditions without changing anything, then give
 * BackupAndPush two functions: one makes the changes, the other receives whether the save
 * succeeded. For a start, the changes include StartStage, which prepares the run state and puts
 * machines on the map. IsNetworkRequest is sent as true before the push and as false from the
 * result function, so each path past the tests must reach that function.
 */
#include "run/controllers/MainController.h"

#include "battle/grid/GridHandler.h"
#include "battle/wand/PlayerSpawner.h"
#include "battle/wave/StageHandler.h"
#include "core/assets/AudioManager.h"
#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/data/InvalidOperationError.h"
#include "core/events/GameEvents.h"
#include "core/game/FixedDesignIds.h"
#include "core/game/Game.h"
#include "core/gamemode/GameModes.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "profile/chests/ChestManager.h"
#include "profile/chests/RewardTally.h"
#include "profile/controller/IProfileTransaction.h"
#include "profile/controller/PlayerDataController.h"
#include "profile/wealth/GroupTimesManager.h"
#include "profile/wealth/StageRecordManager.h"
#include "profile/wealth/StoryStageIdManager.h"
#include "profile/wealth/StoryStageTimes.h"
#include "profile/wealth/WealthYuQue.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"

#include <vector>

namespace {

constexpr int kChestKinds = 4; // chests of kind 0 to 3

// Where a map machine is made: the middle of its cell, so the spawner finds that cell again (the corner
// lies on the edge, and rounding can put it in the cell below).
engine::Vec3 CellMiddle(engine::CellCoord cell) {
    const engine::Vec3 corner = Game::GridHandler().GetCellWorldPos(cell.x, cell.y, cell.z);
    return {corner.x + GridHandler::kUnitOffset, corner.y + GridHandler::kUnitOffset, corner.z};
}

// A group the group table lacks is refused before anything changes (its attempts and master are read).
bool KnownGroup(const char* useCase, int groupId) {
    if (Game::ConfigSO().GroupDataSO.GetGroupData(groupId))
        return true;
    engine::Log::Warning(std::string("MainController.") + useCase + ": no group " +
                         engine::FormatInt(groupId) + " in the group table, refused");
    return false;
}

void LogSaved(bool saved) {
    engine::Log::Info(saved ? "存档成功" : "存档失败");
}

} // namespace

// Stores functions instead of references, so the world and the transaction are looked up again at
// each use.
MainController::MainController(std::function<::World&()> world,
                               std::function<IProfileTransaction&()> transaction)
    : _world(std::move(world)), _transaction(std::move(transaction)) {}

::Stage& MainController::Stage() {
    return _world().Stage();
}

PlayerDataController MainController::Profile() const {
    // The profile's plain changes; stateless, so one on the same world and transaction serves.
    return PlayerDataController(_world, _transaction);
}

// Story runs are paid from the story attempts and other runs from the group's attempts. The group
// must be known in both cases, because StartStage takes its master hero and other settings from
// it.
void MainController::StartWar(int selectedGroupId, std::function<void()> toPageWar) {
    if (!KnownGroup("StartWar", selectedGroupId))
        return;
    PlayerData& profile = _world().PlayerData();
    const bool story = Stage().StageTypeManager.stageType == StageType::StoryStage;
    if (!story && profile.GroupTimesManager().Get(selectedGroupId) <= 0) {
        Game::SendEvent(GameEvents::showTips, 13);
        return;
    }
    if (story && profile.StoryStageTimes().Times() <= 0) {
        Game::SendEvent(GameEvents::showTips, 39);
        return;
    }
    Game::SendEvent(GameEvents::IsNetworkRequest, true);
    // Spending the attempt and building the run belong to the same action, so both are handed to
    // the transaction together.
    _transaction().BackupAndPush(
        [this, story, selectedGroupId, toPageWar = std::move(toPageWar)]() {
            if (story) {
                // Both profile changes must come before StartStage, which copies the profile's
                // story stage id into the run; called later, ResetStoryId would leave the run on
                // the previous id.
                Profile().ReduceStoryTimes();
                Profile().ResetStoryId();
            } else {
                Profile().ReduceGroupTimes(selectedGroupId);
            }
            StartStage(selectedGroupId);
            // An empty function is allowed and means that no page is opened.
            if (toPageWar)
                toPageWar();
            Game::AudioManager().PlayMusic(0);
            Game::AudioManager().PlayWarHorn();
        },
        [](bool saved) {
            LogSaved(saved);
            Game::SendEvent(GameEvents::IsNetworkRequest, false);
        });
}

// Only the group's attempts are tested and spent here; the stage type plays no part.
void MainController::SkipWar(int selectedGroupId, bool isPaying) {
    if (!KnownGroup("SkipWar", selectedGroupId))
        return;
    if (_world().PlayerData().GroupTimesManager().Get(selectedGroupId) <= 0) {
        Game::SendEvent(GameEvents::showTips, 13);
        return;
    }
    const int price = Game::Config().NoAdPaying;
    // Tested before the push, so a balance that is too low ends the call before a network request
    // is announced.
    if (isPaying && !Profile().JudgeYuque(price))
        return;
    Game::SendEvent(GameEvents::IsNetworkRequest, true);
    _transaction().BackupAndPush(
        [this, selectedGroupId, isPaying, price]() {
            PlayerData& profile = _world().PlayerData();
            Profile().ReduceGroupTimes(selectedGroupId);
            if (isPaying)
                profile.WealthYuQue().SubYuQue(price);
            ::SkipChestCounter& tally = Game::SkipChestCounter();
            // The tally is cleared first, so it holds the chests of this skip alone.
            tally.Reset();
            // Integer division gives one chest, plus one for every three stages of the best
            // record: stages 1 and 2 give 1 chest, stage 3 gives 2, and stage 7 gives 7 / 3 + 1 =
            // 3.
            const int chests = profile.StageRecordManager().Get(selectedGroupId) / 3 + 1;
            for (int i = 0; i < chests; ++i) {
                // Each chest draws its kind, 0 to 3, from its own fork of the run's random source.
                const int kind = Stage().Random().Fork()->Next(kChestKinds);
                profile.ChestManager().AddChest(kind, 1);
                // Profile and tally must receive the same kind and amount, or the reward shown
                // would differ from the one kept.
                tally.AddStageChest(kind, 1);
            }
        },
        [](bool saved) {
            LogSaved(saved);
            Game::SendEvent(GameEvents::IsNetworkRequest, false);
            // The reward is shown only once the profile kept it (a failed push shows its own tip).
            if (saved) {
                Game::SendEvent(GameEvents::showTips, 14);
                Game::SendEvent(GameEvents::SkipWar);
            }
        });
}

// Rebuilds the run state for the group and must run after the profile changes of StartWar. The
// stage type has to be set beforehand, as it decides between the fixed story map and a random one.
void MainController::StartStage(int groupId) {
    ::Stage& stage = Stage();
    const bool story = stage.StageTypeManager.stageType == StageType::StoryStage;
    // The story stage of the run is fixed now: a daily reset inside a later push may redraw the profile's.
    if (story)
        stage.StageTypeManager.StoryStageId = _world().PlayerData().StoryStageIdManager().StoryStageId();
    stage.BeginRun();

    Game::StageRewardCounter().Reset();

    for (int heroId : FixedDesignIds::StartingRoster)
        stage.StageHeroManager.AddStageHeroList(heroId);
    const GroupData* group = Game::ConfigSO().GroupDataSO.GetGroupData(groupId);
    // StartWar has already refused unknown groups; this guards the dereference below for any other
    // path into the method.
    if (!group)
        throw InvalidOperationError("MainController.StartStage: no group " + engine::FormatInt(groupId));
    stage.StageHeroManager.AddStageHeroList(group->GroupMasterId);

    // A won war leaves IsLastStage set until the counter's reset below; the free machine is drawn anyway.
    stage.StageIndexCounter.IsLastStage = false;
    stage.StageMachineManager.SetStageMachineList();
    stage.StageMachineManager.RandomSetFreeStageMachine();
    stage.StageMachineManager.AddStageMachineList(RandomHighQualityMachineId());

    stage.PubCardManager.SetPubCardPool(groupId);
    stage.PubCardManager.ResetPubList();
    stage.EqStoreManager.SetList();

    stage.StageIndexCounter.SetGroupId(groupId);
    stage.StageIndexCounter.Reset();

    stage.StageCoinManager.Reset();
    stage.StageExpManager.Reset();

    stage.StageTecManager.SetUnlockList(groupId);
    stage.StageTecManager.Reset();
    stage.Tec0EffectManager.Reset();
    stage.Tec1EffectManager.Reset();

    stage.ResetGreatWall();
    Game::SetGameMode(GameModes::Prepare);

    // The story map is chosen by the id fixed at the top of this method, not by reading the
    // profile again.
    if (story)
        SpawnMapCombatMachine(stage.StageTypeManager.StoryStageId);
    else
        SpawnRandomMapMachine();

    Game::StageHandler().GenerateStageData();
}

void MainController::ClearWar() {
    Stage().ClearWar();
}

void MainController::ExitWar() {
    // Leaving goes through the stage's FailBattle, whereas ClearWar above has its own call.
    Stage().FailBattle();
}

int MainController::RandomHighQualityMachineId() {
    const std::vector<int>& ids = Game::Config().InitHighQualityMachineId;
    // Without an id there is no valid index to draw, so an empty setting stops the start of the
    // run with an error.
    if (ids.empty())
        throw InvalidOperationError(
            "MainController.RandomHighQualityMachineId: InitHighQualityMachineId is empty");
    return ids[static_cast<std::size_t>(Stage().Random().Fork()->Next(static_cast<int>(ids.size())))];
}

void MainController::SpawnRandomMapMachine() {
    ::Stage& stage = Stage();
    // One fork serves the whole pass, for both the chance of each cell and the choice of machine,
    // so a placed machine also shifts the draws for the cells after it.
    std::unique_ptr<engine::IRandom> random = stage.Random().Fork();
    const int chance = Game::Config().PerCellHasMapMachinePro;
    // A copy: placing a machine marks its cell occupied.
    const std::vector<GridCell::Entry> cells = stage.GridCell.GridCells();
    for (const GridCell::Entry& entry : cells) {
        // The draw is 0 to 99 and the setting is a percentage: at 30 the draws 0 to 29 place a
        // machine, at 0 no cell gets one and at 100 every cell does.
        if (random->Next(100) >= chance)
            continue;
        const int machineId = Game::ConfigSO().RandomMapMachineDataSO.GetRandomMapMachineId(*random);
        const engine::Vec3 position = CellMiddle(entry.cell);
        Game::PlayerSpawner().SpawnCombatMachine(machineId, position.x, position.y, position.z, true);
    }
}

void MainController::SpawnMapCombatMachine(int mapId) {
    const MapMachineData* row = Game::ConfigSO().MapMachineDataSO.GetMapData(mapId);
    // A map without a row is no error: the run starts with no map machines.
    if (!row)
        return;
    // Machine i belongs to cell i, so the order of the grid's cells decides the layout. The list
    // {0, 5} leaves the first cell empty and puts machine 5 in the second.
    const std::vector<GridCell::Entry> cells = Stage().GridCell.GridCells();
    const std::vector<int>& machines = row->CombatMachineIdArray;
    if (machines.size() > cells.size())
        engine::Log::Error("MainController.SpawnMapCombatMachine: map " + engine::FormatInt(mapId) +
                           " names " + engine::FormatUInt(machines.size()) + " cells, the grid has " +
                           engine::FormatUInt(cells.size()));
    // Stops at the shorter of the two lists. With 10 machines for 8 cells the error is logged, the
    // first 8 entries are used and the last 2 are ignored; with fewer machines than cells the
    // remaining cells stay as they are.
    for (std::size_t i = 0; i < machines.size() && i < cells.size(); ++i) {
        if (machines[i] == 0)
            continue;
        const engine::Vec3 position = CellMiddle(cells[i].cell);
        Game::PlayerSpawner().SpawnCombatMachine(machines[i], position.x, position.y, position.z, true);
    }
}
