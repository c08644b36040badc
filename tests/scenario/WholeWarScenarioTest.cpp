// Whole wars on the real game scene, headless and seeded: MainController::StartWar, machines and heroes made
// under the finger by StagePlayerSpawnController and dropped into cells by a drag of the touch wand,
// StageController::StartBattle, then the real wave driver, wall, monsters, machines, bullets and pickups
// until the stage ends. Most scenarios run on a copy of the shipped data with a few design rows changed, so
// that each shows its point within seconds of game time; the last runs the shipped data as it is.
#include "battle/grid/GridHandler.h"
#include "battle/machine/CombatMachine.h"
#include "battle/monster/CombatMonster.h"
#include "battle/pickups/Pickups.h"
#include "battle/stats/CombatUnit.h"
#include "battle/wall/GreatWall.h"
#include "battle/wave/MonsterSpawner.h"
#include "battle/wave/MonsterSpawnerManager.h"
#include "battle/wave/StageHandler.h"
#include "battle/widgets/SkillController.h"
#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "engine/base/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"
#include "run/controllers/StagePlayerSpawnController.h"
#include "run/stage/Stage.h"
#include "support/GameRun.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Edits = std::map<std::string, std::function<void(Json&)>>;

constexpr int kFps = 60;
constexpr int kJianTa = 1, kDiLei = 6; // machine ids
constexpr int kBoss = 61;              // stage 1's boss

// ---- fixture data: the shipped folder copied, each named design file changed by its edit ----

fs::path FixtureData(const fs::path& folder, const Edits& edits) {
    const fs::path root = folder / "data";
    fs::copy(engine::testing_support::SourceDir() / "data", root, fs::copy_options::recursive);
    for (const auto& [file, edit] : edits) {
        const fs::path path = root / "design" / file;
        Json value = Json::parse(std::ifstream(path));
        edit(value);
        std::ofstream(path) << value.dump(1);
    }
    return root;
}

Json& StageRow(Json& table, int stageId) {
    for (Json& row : table["Datas"])
        if (row["StageId"] == stageId)
            return row;
    throw std::runtime_error("no stage row " + std::to_string(stageId));
}
Json& MachineRow(Json& table, int machineId) {
    for (Json& row : table["datas"])
        if (row["MachineId"] == machineId)
            return row;
    throw std::runtime_error("no machine row " + std::to_string(machineId));
}
// monsters.json holds text rows; the columns this file changes.
enum MonsterColumn { kHealthMax = 12, kPhysicalDefense = 13, kDropWalletPro = 20, kDropTombPro = 22 };
void SetMonster(Json& table, int monsterId, MonsterColumn column, int value) {
    for (Json& row : table)
        if (row[0] == std::to_string(monsterId)) {
            row[column] = std::to_string(value);
            return;
        }
    throw std::runtime_error("no monster row " + std::to_string(monsterId));
}
// Stage 1's waves: normal monsters from 3 s every 2.5 s as shipped, the boss (every `bossInterval`) from
// `bossAt`, wild walkers from `wildAt`.
std::function<void(Json&)> StageOne(int bossAt, float bossInterval, int normalAt = 3, int wildAt = 15) {
    return [=](Json& table) {
        Json& row = StageRow(table, 1);
        row["NormalEnemyDataSO"]["SpawnTime"] = normalAt;
        row["WildEnemyDataSO"]["SpawnTime"] = wildAt;
        row["BossEnemyDataSO"]["SpawnTime"] = bossAt;
        row["BossEnemyDataSO"]["Interval"] = bossInterval;
    };
}

// ---- one war from the player's side, with its trace ----

// The trace: the field's and the run's events with their frames (counted from the battle's start), every
// monster's arrival and every pickup with its position, each line with the wall's hit points and the coins.
class War {
public:
    War(std::uint64_t seed, const fs::path& dataRoot) : run(data.Path(), seed) {
        run.dataRoot = dataRoot;
        run.StartUntilUsable();
        for (std::string_view name :
             {GameEvents::Stage_Start, GameEvents::Boss_Come, GameEvents::Battle_Win, GameEvents::War_Fail,
              GameEvents::Stage_stageBoss_Set, GameEvents::Stage_GreatWall_Health_Update,
              GameEvents::Stage_StageCoin_UpDate})
            Game::RegEvent(name, [this, event = std::string(name)](const AOT::Utls::ObjectBag& bag) {
                Note(event + " " + bag.Data());
                ++counts[event];
                if (event == GameEvents::Stage_stageBoss_Set)
                    stageBoss = std::atoi(bag.Data().c_str());
            });
        Game::RegEvent(GameEvents::IsNetworkRequest,
                       [this](const AOT::Utls::ObjectBag& bag) { _networkBusy = bag.Data() != "0"; });
    }

    engine::testing_support::TempFolder data;
    engine::testing_support::GameRun run;
    std::vector<std::string> trace;
    std::map<std::string, int, std::less<>> counts;
    std::vector<int> normalFrames, bossFrames; // arrivals, in frames from the battle's start
    int stageBoss = 0;                         // the last "Stage_stageBoss_Set"

    Stage& TheStage() const { return Game::World().Stage(); }
    int Frame() { return static_cast<int>(run.engine.GetTime().FrameCount()) - _startFrame; }
    int WallHp() const {
        const auto& unit = Game::GreatWall().CombatUnit;
        return unit ? unit->Health.HP() : -1; // -1 before the wall is set up
    }
    int Coins() const { return TheStage().StageCoinManager.CoinCount; }
    int Count(std::string_view event) const {
        auto it = counts.find(event);
        return it == counts.end() ? 0 : it->second;
    }
    bool Ended() const { return Count(GameEvents::Battle_Win) + Count(GameEvents::War_Fail) > 0; }

    void StartWar(int groupId) {
        Game::GetController<MainController>().StartWar(groupId, nullptr);
        run.engine.RunUntil([this] { return TheStage().Phase() == RunPhase::Prepare && !_networkBusy; }, 600);
    }

    // A free cell at or below (x, y) in the same column, or further out in the columns beside it.
    engine::CellCoord FreeCellNear(int x, int y) const {
        for (int dx : {0, -1, 1, -2, 2})
            for (int cy = y; cy >= 0; --cy)
                if (TheStage().GridCell.IsPlaceableCell(x + dx, cy, 0))
                    return {x + dx, cy, 0};
        throw std::runtime_error("no free cell near " + std::to_string(x) + "," + std::to_string(y));
    }
    // The unit made under the finger at its card is dragged by the wand to the cell and dropped there.
    CombatMachine* PlaceMachine(int machineId, engine::CellCoord cell) {
        Game::GetController<StagePlayerSpawnController>().SpawnCombatMachineToDrag(machineId, kCard.x,
                                                                                   kCard.y, [] {});
        run.driver->Drag(kCard, CellOnScreen(cell), 12);
        for (CombatMachine* machine : TheStage().CombatMachineManager.CombatMachineList())
            if (machine->MachineBaseInfo.MachineId == machineId && CellOf(machine->Owner()) == cell)
                return machine;
        return nullptr;
    }
    bool PlaceHero(int heroId, engine::CellCoord cell) {
        const int before = TheStage().CombatHeroManager.Count();
        Game::GetController<StagePlayerSpawnController>().SpawnCombatHeroToDrag(heroId, kCard.x, kCard.y,
                                                                                [] {});
        run.driver->Drag(kCard, CellOnScreen(cell), 12);
        return TheStage().CombatHeroManager.Count() == before + 1;
    }
    // The column of the normal spawn point the stage's boss comes from (the only one shown before the
    // battle).
    int BossColumn() const {
        for (const auto& spawner : Game::StageHandler().MonsterSpawnerManager->NormalMonsterSpawnerList)
            if (spawner && spawner->Owner().ActiveSelf())
                return CellOf(spawner->Owner()).x;
        throw std::runtime_error("no spawn point is shown");
    }

    void StartBattle() {
        _startFrame = static_cast<int>(run.engine.GetTime().FrameCount());
        Game::GetController<StageController>().StartBattle();
    }
    // Frame by frame until `done` holds after a frame; false when the frames ran out first. A hero going up a
    // level pauses the game for the player's choice (also in the stage's finishing delay): the player takes
    // it at once.
    bool Play(int frames, const std::function<bool()>& done) {
        for (int i = 0; i < frames; ++i) {
            run.engine.Tick();
            Observe();
            if (run.engine.GetTime().Scale() == 0) {
                Note("hero went up: the player resumes");
                Game::GetController<StageController>().StagePause(false);
            }
            if (done())
                return true;
        }
        return false;
    }
    void Note(const std::string& what) {
        trace.push_back(engine::FormatInt(Frame()) + " " + what + " | wall " + engine::FormatInt(WallHp()) +
                        " coins " + engine::FormatInt(Coins()));
    }

private:
    static constexpr engine::Vec2 kCard{540, 1700}; // where a card of the battle page's bar is pressed

    static engine::CellCoord CellOf(const engine::GameObject& object) {
        return Game::GridHandler().GetCell(object.GetTransform().Position());
    }
    engine::Vec2 CellOnScreen(engine::CellCoord cell) {
        const engine::Vec3 corner = Game::GridHandler().GetCellWorldPos(cell.x, cell.y, 0);
        const engine::Camera* camera = engine::Camera::Main(run.engine.ActiveScene());
        return camera->WorldToScreen({corner.x + 0.175f, corner.y + 0.175f, corner.z});
    }
    // This frame's newcomers: monsters and pickups, with where they stand.
    void Observe() {
        for (CombatMonster* monster : TheStage().MonsterManager.MonsterList()) {
            if (!Seen(monster->LifeSelf<CombatMonster>().Identity()))
                continue;
            Note("monster " + engine::FormatInt(monster->MonsterBaseInfo.MonsterId) + " at " +
                 Where(monster->Owner()));
            if (monster->MonsterBaseInfo.IsBoss)
                bossFrames.push_back(Frame());
            else if (!IsWild(*monster))
                normalFrames.push_back(Frame());
        }
        auto pickups = [this](const char* kind, const auto& list) {
            for (auto* pickup : list)
                if (Seen(pickup->template LifeSelf<std::remove_pointer_t<decltype(pickup)>>().Identity()))
                    Note(std::string(kind) + " at " + Where(pickup->Owner()));
        };
        pickups("coin", TheStage().CoinManager.CoinList());
        pickups("item", TheStage().ItemManager.ItemList());
        pickups("tomb", TheStage().TombManager.TombList());
    }
    // Wild walkers start at the field's sides, normal monsters at its top.
    static bool IsWild(const CombatMonster& monster) {
        return std::fabs(monster.Owner().GetTransform().Position().x) > 2.0f;
    }
    static std::string Where(const engine::GameObject& object) {
        const engine::Vec3 at = object.GetTransform().Position();
        auto cm = [](float v) { return engine::FormatInt(static_cast<int>(std::lround(v * 100))); };
        return cm(at.x) + "," + cm(at.y);
    }
    bool Seen(engine::ObjectKey key) { return _seen.insert({key.id, key.generation}).second; }

    int _startFrame = 0;
    bool _networkBusy = false;
    std::set<std::pair<engine::ObjectId, std::uint32_t>> _seen;
};

// ---- the defended war ----

// Stage 1 quick and clear-cut: the boss at 16 s, towers that kill a monster with a shot or two, monsters that
// drop wallets and tombs often, coins for three towers.
Edits DefendedData() {
    return {{"StageDataSo.json", StageOne(16, 40)},
            {"MachineDataSO.json",
             [](Json& t) {
                 Json& tower = MachineRow(t, kJianTa);
                 tower["InitDamage"] = 200;
                 tower["InitAttackSpeed"] = 60.0; // two shots a second
                 tower["InitRadarRadius"] = 3.0;
             }},
            {"monsters.json",
             [](Json& t) {
                 for (int id : {1, 2, 18}) {
                     SetMonster(t, id, kDropWalletPro, 40);
                     SetMonster(t, id, kDropTombPro, 20);
                 }
             }},
            {"Config.json", [](Json& c) { c["StageCoinInit"] = 30; }}};
}

// Three towers across the top of the field, one in the boss's column.
void PlaceTowers(War& war) {
    const int bossColumn = war.BossColumn();
    for (int column : {2, bossColumn, 9})
        ASSERT_NE(war.PlaceMachine(kJianTa, war.FreeCellNear(column, 21)), nullptr) << "column " << column;
}

// Plays a defended stage 1 of group 1 to its win; the war is left at the stage's end.
void PlayDefended(War& war) {
    war.StartWar(1);
    PlaceTowers(war);
    if (::testing::Test::HasFatalFailure())
        return;
    war.StartBattle();
    war.Play(60 * kFps, [&] { return war.Ended(); });
    war.Play(kFps, [] { return false; }); // the finishing delay and a little more
}

class WholeWarScenario : public ::testing::Test {
protected:
    engine::testing_support::TempFolder folder;
};

TEST_F(WholeWarScenario, ADefendedStageIsWonOnceItsFieldClearedAndItsPickupsKept) {
    War war(33, FixtureData(folder.Path(), DefendedData()));
    war.StartWar(1);
    Stage& stage = war.TheStage();
    const int coinsBefore = war.Coins();
    ASSERT_NO_FATAL_FAILURE(PlaceTowers(war));
    EXPECT_EQ(stage.CombatMachineManager.Count(), 3);
    EXPECT_LT(war.Coins(), coinsBefore) << "the towers were paid for";

    war.StartBattle();
    ASSERT_TRUE(war.Play(60 * kFps, [&] { return war.Ended(); })) << "no outcome within a minute";
    const int winFrame = war.Frame();
    EXPECT_EQ(war.Count(GameEvents::Stage_Start), 1);
    // The first normal monster in the frame after 3 s, then one every 2.5 s (the trigger fires once its time
    // left is used up: 150 or 151 frames); the boss in the frame after 16 s.
    ASSERT_GE(war.normalFrames.size(), 5u);
    EXPECT_NEAR(war.normalFrames[0], 3 * kFps + 1, 1);
    for (std::size_t k = 1; k < 5; ++k) {
        EXPECT_GE(war.normalFrames[k] - war.normalFrames[k - 1], 150) << "normal monster " << k;
        EXPECT_LE(war.normalFrames[k] - war.normalFrames[k - 1], 151) << "normal monster " << k;
    }
    ASSERT_EQ(war.bossFrames.size(), 1u);
    EXPECT_NEAR(war.bossFrames[0], 16 * kFps + 1, 1);
    EXPECT_EQ(war.Count(GameEvents::Boss_Come), 1);
    war.Play(kFps, [] { return false; });
    EXPECT_EQ(war.Count(GameEvents::Battle_Win), 1);
    EXPECT_EQ(war.Count(GameEvents::War_Fail), 0);
    EXPECT_GT(war.WallHp(), 0);
    EXPECT_LT(winFrame, 30 * kFps);
    EXPECT_EQ(stage.StageIndexCounter.StageId, 2);
    EXPECT_EQ(stage.Phase(), RunPhase::StageFinished);

    // The field is cleared of monsters and bullets; what they dropped stays to be picked up.
    EXPECT_TRUE(stage.MonsterManager.MonsterList().empty());
    EXPECT_EQ(stage.MonsterBulletManager.Count(), 0);
    EXPECT_EQ(stage.HeroBulletManager.Count(), 0);
    const std::vector<Coin*> coins = stage.CoinManager.CoinList();
    const std::vector<Item*> items = stage.ItemManager.ItemList();
    const std::vector<Tomb*> tombs = stage.TombManager.TombList();
    EXPECT_FALSE(coins.empty());
    EXPECT_FALSE(items.empty()) << "the boss drops a wallet 99 times in 100";

    // Each pickup adds its coins: a coin its count, a wallet 3 or 4, a tomb 10 to 19, a chest none.
    StageController& controller = Game::GetController<StageController>();
    auto pickUp = [&](const char* what, auto* pickup, auto pick, int least, int most) {
        const int before = war.Coins();
        pick(pickup);
        const int limit = stage.StageCoinManager.CoinLimit;
        EXPECT_GE(war.Coins(), std::min(before + least, limit)) << what;
        EXPECT_LE(war.Coins(), std::min(before + most, limit)) << what;
    };
    for (Coin* coin : coins)
        pickUp(
            "coin", coin, [&](Coin* c) { controller.PickUpCoin(c); }, coin->CoinCount(), coin->CoinCount());
    for (Item* item : items) {
        const bool chest = item->ItemTpye == ItemTpye::chest;
        pickUp(
            "item", item, [&](Item* i) { controller.PickUpItem(i); }, chest ? 0 : 3, chest ? 0 : 4);
    }
    for (Tomb* tomb : tombs)
        pickUp(
            "tomb", tomb, [&](Tomb* t) { controller.PickUpTomb(t); }, 10, 19);
    war.Play(2, [] { return false; });
    EXPECT_TRUE(stage.CoinManager.CoinList().empty());
    EXPECT_TRUE(stage.ItemManager.ItemList().empty());
    EXPECT_TRUE(stage.TombManager.TombList().empty());

    // The next stage: back to Prepare with stage 2's boss drawn.
    controller.FinishBattle();
    EXPECT_EQ(Game::Mode(), GameModes::Prepare);
    EXPECT_EQ(stage.Phase(), RunPhase::Prepare);
    std::set<int> stageTwoBosses;
    for (const auto& entry :
         Game::ConfigSO().StageDataSo.GetStageData(2)->BossEnemyDataSO.enemyData.MonsterPoolSO.Datas)
        stageTwoBosses.insert(entry.MonsterId);
    EXPECT_EQ(war.Count(GameEvents::Stage_stageBoss_Set), 2);
    EXPECT_TRUE(stageTwoBosses.count(war.stageBoss)) << war.stageBoss;
}

TEST_F(WholeWarScenario, TheSameSeedAndInputsPlayTheSameWar) {
    const fs::path root = FixtureData(folder.Path(), DefendedData());
    std::vector<std::string> traces[2];
    for (std::vector<std::string>& trace : traces) {
        War war(34, root);
        ASSERT_NO_FATAL_FAILURE(PlayDefended(war));
        ASSERT_EQ(war.Count(GameEvents::Battle_Win), 1);
        trace = war.trace;
    }
    ASSERT_GT(traces[0].size(), 20u);
    EXPECT_EQ(traces[0], traces[1]);
}

// ---- the undefended war ----

TEST_F(WholeWarScenario, AnUndefendedWallFallsOnceAndTheWarIsLostOnce) {
    // No boss, no rocks of the map on the field, a weak wall.
    War war(5, FixtureData(folder.Path(),
                           {{"StageDataSo.json", StageOne(1000, 40)}, {"Config.json", [](Json& c) {
                                                                           c["GreatWallHp"] = 60;
                                                                           c["PerCellHasMapMachinePro"] = 0;
                                                                       }}}));
    war.StartWar(1);
    ASSERT_EQ(war.TheStage().CombatMachineManager.MapCount(), 0);
    auto log = engine::LogCapture::Start();
    war.StartBattle();
    ASSERT_TRUE(war.Play(120 * kFps, [&] { return war.Ended(); })) << "the wall still stands";
    war.Play(2 * kFps, [] { return false; });
    EXPECT_EQ(war.Count(GameEvents::War_Fail), 1);
    EXPECT_EQ(war.Count(GameEvents::Battle_Win), 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "城墙塌了！"), 1);
    EXPECT_GE(war.Count(GameEvents::Stage_GreatWall_Health_Update), 2);
    EXPECT_EQ(war.TheStage().Phase(), RunPhase::NoRun);
    EXPECT_TRUE(war.TheStage().MonsterManager.MonsterList().empty());
}

// ---- two bosses, one blast ----

TEST_F(WholeWarScenario, TwoBossesKilledByOneBlastWinOneStage) {
    // Only bosses, one every 1.5 s from the same spawn point, each within a mine's reach.
    War war(8, FixtureData(folder.Path(), {{"StageDataSo.json", StageOne(2, 1.5f, 1000, 1000)},
                                           {"monsters.json", [](Json& t) {
                                                SetMonster(t, kBoss, kHealthMax, 100);
                                                SetMonster(t, kBoss, kPhysicalDefense, 0);
                                            }}}));
    war.StartWar(1);
    Stage& stage = war.TheStage();
    stage.StageMachineManager.AddStageMachineList(kDiLei);
    CombatMachine* mine = war.PlaceMachine(kDiLei, war.FreeCellNear(war.BossColumn(), 24));
    ASSERT_NE(mine, nullptr);
    const engine::Vec3 blast = mine->Owner().GetTransform().Position();
    engine::Handle<engine::Button> button = mine->SkillController->SkillButton;

    war.StartBattle();
    std::vector<CombatMonster*> bosses;
    auto inReach = [&](CombatMonster* boss) {
        const engine::Vec3 at = boss->Owner().GetTransform().Position();
        return std::hypot(at.x - blast.x, at.y - (blast.y + 0.1f)) < 0.65f;
    };
    ASSERT_TRUE(war.Play(20 * kFps, [&] {
        bosses = stage.MonsterManager.MonsterList();
        return bosses.size() == 2 && inReach(bosses[0]) && inReach(bosses[1]);
    })) << "the two bosses never stood in the mine's reach together";
    // Each boss that leaves the field dead, with the frame.
    std::vector<int> bossDeaths;
    engine::Subscription watch = stage.MonsterManager.OnRemoveList.Subscribe([&](CombatMonster& monster) {
        if (monster.MonsterBaseInfo.IsBoss && monster.CombatUnit->Health.HP() <= 0)
            bossDeaths.push_back(war.Frame());
    });
    ASSERT_TRUE(button);
    const int clickFrame = war.Frame();
    button->Click(); // the mine's skill button: one blast
    war.Play(2 * kFps, [] { return false; });

    ASSERT_EQ(bossDeaths.size(), 2u);
    EXPECT_EQ(bossDeaths[0], bossDeaths[1]) << "both in the blast's first pass";
    EXPECT_LE(bossDeaths[0] - clickFrame, 1);
    EXPECT_EQ(war.Count(GameEvents::Boss_Come), 2);
    EXPECT_EQ(war.Count(GameEvents::Battle_Win), 1);
    EXPECT_EQ(war.Count(GameEvents::War_Fail), 0);
    EXPECT_EQ(stage.StageIndexCounter.StageId, 2) << "one stage won, not two";
    EXPECT_EQ(stage.Phase(), RunPhase::StageFinished);
}

// ---- the shipped first stage ----

// Group 1's first stage on the shipped data: the roster's heroes dropped along the middle rows and the
// machines the starting coins buy; the stage ends with exactly one outcome within ten minutes of game time.
TEST_F(WholeWarScenario, TheShippedFirstStageEndsOnceWithinTenMinutes) {
    War war(13, engine::testing_support::SourceDir() / "data");
    war.StartWar(1);
    Stage& stage = war.TheStage();
    int column = 1;
    for (const auto& hero : stage.StageHeroManager.StageHeroList()) {
        if (!war.PlaceHero(hero->HeroId(), war.FreeCellNear(column, 14)))
            break; // the field's hero limit
        column = (column + 2) % 12;
    }
    EXPECT_GT(stage.CombatHeroManager.Count(), 0);
    for (const auto& offer : stage.StageMachineManager.StageMachineList()) {
        const int price = offer->IsFree ? 0 : offer->MachineBaseInfo.StagePrice;
        if (price <= war.Coins())
            war.PlaceMachine(offer->MachineBaseInfo.MachineId, war.FreeCellNear(column, 18));
        column = (column + 3) % 12;
    }
    war.StartBattle();
    EXPECT_TRUE(war.Play(10 * 60 * kFps, [&] { return war.Ended(); })) << "no outcome in ten minutes";
    war.Play(2 * kFps, [] { return false; });
    EXPECT_EQ(war.Count(GameEvents::Battle_Win) + war.Count(GameEvents::War_Fail), 1);
}

} // namespace
