/*
 * Starts the real game without a player and fills it with a crowded battle that is kept from
 * ending. HeavyWaveGame makes the engine, services and scenes, waits for the start and calls
 * Build. Build starts a war, drops heroes and machines on the grid during preparation, clicks the
 * battle button and spawns the monsters. A HeavyWaveKeeper in the scene holds handles to the
 * units, and while the game is playing it tops up bullets and heals. Counts reads the Stage, while
 * StartTrace and Trace go through the keeper.
 */
#include "app/HeavyWave.h"

#include "app/DataRoot.h"
#include "app/GameScene.h"
#include "app/GameServices.h"
#include "app/LoginSceneBuilder.h"
#include "battle/grid/GridHandler.h"
#include "battle/hero/CombatHero.h"
#include "battle/hero/HeroBulletSpawner.h"
#include "battle/machine/CombatMachine.h"
#include "battle/monster/CombatMonster.h"
#include "battle/stats/CombatUnit.h"
#include "battle/wall/GreatWall.h"
#include "battle/wave/MonsterSpawner.h"
#include "battle/wave/MonsterSpawnerManager.h"
#include "battle/wave/StageHandler.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "engine/app/App.h"
#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/driver/UiDriver.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/util/Random.h"
#include "platform/login/PlatformSession.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"
#include "run/controllers/StagePlayerSpawnController.h"
#include "run/stage/Stage.h"
#include "sdk/standin/Standin.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

namespace {

constexpr int kGroupId = 1;
// Hit points added to every unit and the wall: months of this wave's hits.
constexpr int kToughness = 100'000'000;
// Counted in keeper updates that find the game playing, so 60 is one second only at 60 frames a
// second.
constexpr int kHealCheckFrames = 60;

// Throws the type that HeavyWaveGame's constructor catches around RunUntilStarted; failures inside
// Build pass through with this prefix.
[[noreturn]] void Fail(const std::string& step) {
    throw std::runtime_error("heavy wave: " + step);
}

Stage* TryStage() {
    ::World* world = Game::TryWorld();
    // Null stands for both no World and a World without a Stage, so this can be asked during
    // start-up.
    return world && world->HasStage() ? &world->Stage() : nullptr;
}

void MakeTough(Health& health) {
    // The bonus goes in first, then the final maximum is set, and the reset comes last so that it
    // happens with the raised maximum in place.
    health.AddEqHPMax(kToughness);
    health.SetFinalHPMax();
    health.ResetHP();
}

void HealBelowHalf(Health& health) {
    // The test is strict: with a final maximum of 100,000,200, a unit at 50,000,100 is left alone
    // and one at 50,000,099 is healed.
    if (health.HP() < health.FinalHPMax() / 2)
        health.AddHP(-100);
}

// Holds the wave steady inside each frame: bullets topped up through the units' own attacks (heroes and
// machines at their radar's choice, monsters at the wall), and once a second every unit and the wall healed
// when below half. Optionally writes the trace.
class HeavyWaveKeeper final : public engine::Component {
public:
    // Handles rather than bare pointers, because the game may remove a unit while the wave runs;
    // the loops below skip those whose Get() gives null.
    std::vector<engine::Handle<CombatHero>> heroes;
    std::vector<engine::Handle<CombatMachine>> machines;
    std::vector<engine::LifeHandle<CombatMonster>> monsters;
    std::vector<std::string> trace;
    bool tracing = false;

    std::string TypeName() const override { return "HeavyWaveKeeper"; }

    void Trace(const std::string& line) {
        // Lines begin with the engine's frame count, so an event at frame 312 starts with "312 ".
        trace.push_back(std::to_string(Owner().GetScene().GetEngine().GetTime().FrameCount()) + " " + line);
    }

protected:
    void Update() override {
        // Returning here also leaves _frames untouched, so time spent outside play does not bring
        // the next heal closer.
        Stage* stage = TryStage();
        if (!stage || Game::Mode() != GameModes::Playing)
            return;
        TopUpHeroSide(*stage);
        TopUpMonsterSide(*stage);
        // Incremented before the test, so the first heal comes on the 60th counted frame. It
        // follows the top-ups, so the traced counts include bullets added in this frame.
        if (++_frames % kHealCheckFrames == 0) {
            Heal();
            if (tracing)
                Trace("counts " + HeavyWave::Counts().Text());
        }
    }

private:
    void TopUpHeroSide(Stage& stage) {
        const std::size_t shooters = heroes.size() + machines.size();
        // At most one lap per frame: if attacks add no bullets, the loop still ends after each
        // shooter has had one try. With no shooters the condition fails at once, so the modulo
        // below is not reached with zero.
        for (std::size_t tries = 0;
             tries < shooters && stage.HeroBulletManager.Count() < HeavyWave::kHeroBullets; ++tries) {
            // Heroes and machines form one ring, heroes first. With 10 heroes and 20 machines,
            // index 12 means machines[2], and after index 29 the turn returns to hero 0.
            const std::size_t i = _nextShooter++ % shooters;
            if (i < heroes.size()) {
                if (CombatHero* hero = heroes[i].Get())
                    hero->RadarAttack();
            } else if (CombatMachine* machine = machines[i - heroes.size()].Get()) {
                machine->RadarAttack();
            }
        }
    }
    void TopUpMonsterSide(Stage& stage) {
        // The same single lap over the monsters. Handles of dead monsters stay in the list and
        // merely use up a try, and an empty list ends the loop before the modulo.
        for (std::size_t tries = 0;
             tries < monsters.size() && stage.MonsterBulletManager.Count() < HeavyWave::kMonsterBullets;
             ++tries)
            if (CombatMonster* monster = monsters[_nextMonster++ % monsters.size()].Get())
                monster->RadarAttackGreatWall();
    }
    void Heal() {
        // The wall is fetched from the Game at each check, while the units come from the stored
        // handles. In both cases the CombatUnit is tested as well as its owner.
        if (GreatWall* wall = Game::Instance().greatWall.Get(); wall && wall->CombatUnit)
            HealBelowHalf(wall->CombatUnit->Health);
        for (auto& hero : heroes)
            if (CombatHero* h = hero.Get(); h && h->CombatUnit)
                HealBelowHalf(h->CombatUnit->Health);
        for (auto& machine : machines)
            if (CombatMachine* m = machine.Get(); m && m->CombatUnit)
                HealBelowHalf(m->CombatUnit->Health);
        for (auto& monster : monsters)
            if (CombatMonster* m = monster.Get(); m && m->CombatUnit)
                HealBelowHalf(m->CombatUnit->Health);
    }

    // Both turn counters carry over between frames, so the next top-up resumes after the last unit
    // tried instead of favouring the front of the list.
    std::size_t _nextShooter = 0;
    std::size_t _nextMonster = 0;
    int _frames = 0;
};

HeavyWaveKeeper* FindKeeper() {
    Game* game = Game::TryInstance();
    if (!game)
        return nullptr;
    // Found by name, so this string must match the one Build passes to Create. Before Build the
    // object does not exist and the result is null.
    engine::GameObject* object = game->Owner().GetScene().Find("HeavyWave");
    return object ? object->GetComponent<HeavyWaveKeeper>() : nullptr;
}

engine::Vec2 ScreenOfCell(engine::CellCoord cell) {
    const engine::Vec3 corner = Game::GridHandler().GetCellWorldPos(cell.x, cell.y, cell.z);
    engine::Camera* camera = engine::Camera::Main(Game::Instance().Owner().GetScene());
    if (!camera)
        Fail("the scene has no main camera");
    // The offset moves the point from the cell's corner to its inside: a corner at (1.4, 0.7)
    // becomes (1.575, 0.875), with z set to 0.
    return camera->WorldToScreen({corner.x + 0.175f, corner.y + 0.175f, 0});
}

// The free cells from the wall up, row by row.
std::vector<engine::CellCoord> FreeCells(const Stage& stage, std::size_t count) {
    std::vector<engine::CellCoord> cells;
    // Takes the first free entries in the order the Stage stores them. The cells are only picked,
    // not reserved, so the units must be placed before anything else occupies them.
    for (const GridCell::Entry& entry : stage.GridCell.GridCells())
        if (entry.free && cells.size() < count)
            cells.push_back(entry.cell);
    if (cells.size() < count)
        Fail("the grid has fewer than " + std::to_string(count) + " free cells");
    return cells;
}

// A finger pressed at the point (a card's drag begins there), then the unit made under it, then the finger
// lifted: the wand completes the drop.
void DropAt(engine::Engine& engine, engine::Vec2 screen, const std::function<void()>& makeUnit) {
    // Press and release need a tick each. Queued for the same tick, they would leave no moment
    // with the finger down in which to make the unit.
    engine::Input::Of(engine).PushPress(screen);
    engine.Tick();
    makeUnit();
    engine::Input::Of(engine).PushRelease(screen);
    engine.Tick();
}

// Two heroes of each class, in the table's order.
std::vector<int> HeroIds() {
    std::map<int, int> perClass;
    std::vector<int> ids;
    // The counter is read before it is raised, so the first two rows of a class see 0 and 1 and
    // are taken, while a third sees 2 and is passed over.
    for (const HeroData& row : Game::ConfigSO().HeroDataSO.datas)
        if (perClass[static_cast<int>(row.CombatHeroClass)]++ < 2)
            ids.push_back(row.HeroId);
    // The total must equal kHeroes because Build sizes the cell list by it and PlaceMachines
    // starts its own cells at that index.
    if (static_cast<int>(ids.size()) != HeavyWave::kHeroes)
        Fail("the hero table does not hold two heroes of each class");
    return ids;
}

void PlaceHeroes(engine::Engine& engine, Stage& stage, HeavyWaveKeeper& keeper,
                 const std::vector<engine::CellCoord>& cells) {
    const std::vector<int> ids = HeroIds();
    const auto& passives = HeroBulletSpawner::kPassiveIds;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // A hero already on the stage's list is not added twice; the lookup is repeated below
        // because the first one may have given null.
        if (!stage.StageHeroManager.GetStageHero(ids[i]))
            stage.StageHeroManager.AddStageHeroList(ids[i]);
        StageHero& hero = *stage.StageHeroManager.GetStageHero(ids[i]);
        // Deals out the passives in pairs: hero 0 gets entries 0 and 1, hero 1 gets 2 and 3,
        // wrapping at the end of the table. A passive the hero already has is skipped.
        for (int eqId : {passives[(2 * i) % passives.size()], passives[(2 * i + 1) % passives.size()]})
            if (std::none_of(hero.GetEqList().begin(), hero.GetEqList().end(),
                             [eqId](const Equipment& eq) { return eq.EqId == eqId; }))
                hero.AddEq(eqId);
        const engine::Vec2 screen = ScreenOfCell(cells[i]);
        const int before = stage.CombatHeroManager.Count();
        DropAt(engine, screen, [&] {
            Game::GetController<StagePlayerSpawnController>().SpawnCombatHeroToDrag(ids[i], screen.x,
                                                                                    screen.y, nullptr);
        });
        // The spawn call reports nothing back here, so the count after the drop's second tick is
        // what proves that the hero landed.
        if (stage.CombatHeroManager.Count() != before + 1)
            Fail("hero " + std::to_string(ids[i]) + " was not placed");
    }
    // Done after all the drops and over the manager's own list, so the keeper gets the heroes
    // actually standing on the field.
    for (CombatHero* hero : stage.CombatHeroManager.CombatHeroList()) {
        MakeTough(hero->CombatUnit->Health);
        keeper.heroes.emplace_back(*hero);
    }
}

void PlaceMachines(engine::Engine& engine, Stage& stage, HeavyWaveKeeper& keeper,
                   const std::vector<engine::CellCoord>& cells) {
    constexpr int kKinds = 10; // machines 1 to 10, twice each
    for (int id = 1; id <= kKinds; ++id)
        stage.StageMachineManager.AddStageMachineList(id);
    StageController coins;
    for (int i = 0; i < HeavyWave::kMachines; ++i) {
        // Ids run from 1 to 10 and start again: i = 9 gives 10 and i = 10 gives 1.
        const int id = 1 + i % kKinds;
        // Keeps the coins from running low over the many drops: at 19 another 20 are requested, at
        // 20 none.
        if (stage.StageCoinManager.CoinCount < 20)
            coins.IncreaseCoin(20);
        // Machines use the cells after the heroes' share, so with FreeCells asked for both counts
        // together the two ranges do not overlap.
        const engine::Vec2 screen =
            ScreenOfCell(cells[static_cast<std::size_t>(HeavyWave::kHeroes) + static_cast<std::size_t>(i)]);
        const int before = stage.CombatMachineManager.Count();
        DropAt(engine, screen, [&] {
            Game::GetController<StagePlayerSpawnController>().SpawnCombatMachineToDrag(id, screen.x, screen.y,
                                                                                       nullptr);
        });
        if (stage.CombatMachineManager.Count() != before + 1)
            Fail("machine " + std::to_string(id) + " was not placed");
    }
    // The map's machines of the war too.
    std::vector<CombatMachine*> all = stage.CombatMachineManager.CombatMachineList();
    // The list was copied into a local vector, so adding the map's machines here leaves the
    // manager's own list unchanged. Through it the keeper also fires and heals the map's machines.
    for (CombatMachine* machine : stage.CombatMachineManager.MapCombatMachineList())
        all.push_back(machine);
    for (CombatMachine* machine : all) {
        MakeTough(machine->CombatUnit->Health);
        keeper.machines.emplace_back(*machine);
    }
}

// The stage's own wave routines are stopped (the wave is this one), then the monsters of the stage's normal
// pool come out of the normal spawn points, spread over the upper field, marching on the wall.
void SpawnMonsters(Stage& stage, HeavyWaveKeeper& keeper) {
    StageHandler& handler = Game::StageHandler();
    handler.FinishBattle();
    MonsterSpawnerManager* spawners = handler.MonsterSpawnerManager.Get();
    if (!spawners || spawners->NormalMonsterSpawnerList.empty())
        Fail("the scene has no normal spawn points");
    // One forked generator serves the whole wave: the monster ids are drawn first, then the
    // positions.
    std::unique_ptr<engine::IRandom> random = handler.ForkRandom();
    if (!random)
        Fail("the field has no random");
    const auto& pool = handler.PreparedStageData().NormalEnemyDataSO.enemyData.MonsterPoolSO;
    const auto& points = spawners->NormalMonsterSpawnerList;
    for (int i = 0; i < HeavyWave::kMonsters; ++i) {
        // The spawn points take turns: with 3 points, monsters 0, 3 and 6 come out of the first.
        MonsterSpawner* point = points[static_cast<std::size_t>(i) % points.size()].Get();
        if (!point)
            Fail("a normal spawn point is gone");
        const int before = stage.MonsterManager.Count();
        point->SpawnSingleMonster(pool.WeightRandomGetMonsterId(*random));
        if (stage.MonsterManager.Count() != before + 1)
            Fail("a monster was not registered");
    }
    // Goes over the manager's whole list, so a monster already on the field would be moved,
    // toughened and kept as well.
    for (CombatMonster* monster : stage.MonsterManager.MonsterList()) {
        // Spread down the field, a tenth of a cell apart at most, so the wave is marching and attacking.
        engine::Transform& t = monster->Owner().GetTransform();
        const engine::Vec3 p = t.Position();
        // A first draw of 0 shifts the monster 0.20 to the left and a draw of 20 leaves x alone; a
        // second draw of 100 moves it 2.5 down. Braced values are evaluated left to right, so x is
        // drawn before y.
        t.SetPosition({p.x + 0.01f * static_cast<float>(random->Next(41) - 20),
                       p.y - 0.025f * static_cast<float>(random->Next(280)), p.z});
        MakeTough(monster->CombatUnit->Health);
        keeper.monsters.push_back(monster->LifeSelf<CombatMonster>());
    }
}

} // namespace

std::string HeavyWaveCounts::Text() const {
    // Kept to a single line of name=value pairs, so that it fits one trace entry.
    return "heroes=" + std::to_string(heroes) + " machines=" + std::to_string(machines) +
           " mapMachines=" + std::to_string(mapMachines) + " monsters=" + std::to_string(monsters) +
           " heroBullets=" + std::to_string(heroBullets) +
           " monsterBullets=" + std::to_string(monsterBullets);
}

void HeavyWave::RunUntilStarted(engine::Engine& engine, int maxFrames) {
    // Started: the steps done, the save loaded and both covers down.
    engine.RunUntil(
        [] {
            Game* game = Game::TryInstance();
            if (!game || !game->StartUpDone() || !TryStage())
                return false;
            const engine::Scene& scene = game->Owner().GetScene();
            const engine::GameObject* pull = scene.Find("Canvas/page_pullSaves");
            const engine::GameObject* request = scene.Find("Canvas/page_networkRequest");
            // The two pages are treated differently when absent: without the pull page the game
            // does not count as started, while a missing request page counts as closed.
            return pull && !pull->ActiveInHierarchy() && !(request && request->ActiveInHierarchy());
        },
        maxFrames);
}

void HeavyWave::Build(engine::Engine& engine) {
    if (!TryStage())
        Fail("the game scene has not started");
    // This reference is used across all the frames run below, so the same Stage has to stay in the
    // World until Build returns.
    Stage& stage = *TryStage();
    // As the main page's start button does: the war's run, then the battle page alone.
    Game::GetController<MainController>().StartWar(kGroupId, [] {
        if (UIManager* pages = Game::Instance().UIManager.Get())
            pages->ToPageWar();
    });
    // Units are placed in the Prepare phase, before the battle button is clicked, so the drops
    // must wait for it; the limit is 600 frames.
    engine.RunUntil([&stage] { return stage.Phase() == RunPhase::Prepare; }, 600);
    engine.RunFrames(30);

    // The keeper must exist before the placing functions, which fill its lists. The scene owns it,
    // and FindKeeper later reaches it by this name.
    engine::GameObject& object = Game::Instance().Owner().GetScene().Create("HeavyWave");
    auto& keeper = object.AddComponent<HeavyWaveKeeper>();
    // Picked once before the first drop, so that units landing on the grid do not alter the list
    // midway.
    const std::vector<engine::CellCoord> cells =
        FreeCells(stage, static_cast<std::size_t>(kHeroes) + static_cast<std::size_t>(kMachines));
    PlaceHeroes(engine, stage, keeper, cells);
    PlaceMachines(engine, stage, keeper, cells);

    // The battle page's start button, as the player starts it.
    engine::UiDriver(engine).Click("page_war//btn_battleStart");
    // No frame is run in between, so the phase has to have changed by the time Click returns.
    if (stage.Phase() != RunPhase::Battle)
        Fail("the battle did not start");
    // The wall gets its extra points before any monster of this wave is spawned to attack it.
    if (GreatWall* wall = Game::Instance().greatWall.Get(); wall && wall->CombatUnit)
        MakeTough(wall->CombatUnit->Health);
    SpawnMonsters(stage, keeper);
}

HeavyWaveCounts HeavyWave::Counts() {
    HeavyWaveCounts counts;
    // Without a Stage the default-constructed counts are returned, so this may be called before
    // the game has started.
    if (Stage* stage = TryStage()) {
        counts.heroes = stage->CombatHeroManager.Count();
        counts.machines = stage->CombatMachineManager.Count();
        counts.mapMachines = stage->CombatMachineManager.MapCount();
        counts.monsters = stage->MonsterManager.Count();
        counts.heroBullets = stage->HeroBulletManager.Count();
        counts.monsterBullets = stage->MonsterBulletManager.Count();
    }
    return counts;
}

void HeavyWave::StartTrace() {
    HeavyWaveKeeper* keeper = FindKeeper();
    if (!keeper)
        Fail("there is no wave to trace");
    // From here on the keeper also adds a counts line at its heal checks.
    keeper->tracing = true;
    for (std::string_view name :
         {GameEvents::showTips, GameEvents::Stage_EnergyBar_Value_Update, GameEvents::Stage_StageCoin_UpDate,
          GameEvents::Battle_Win, GameEvents::War_Fail, GameEvents::Boss_Come})
        Game::RegEvent(name, keeper->Life(),
                       [keeper, event = std::string(name)](const AOT::Utls::ObjectBag& bag) {
                           keeper->Trace(event + "=" + bag.Data());
                       });
}

const std::vector<std::string>& HeavyWave::Trace() {
    // Gives the reference something to refer to when there is no keeper. Otherwise the caller gets
    // the keeper's live list, which goes on growing and ends with the keeper.
    static const std::vector<std::string> none;
    HeavyWaveKeeper* keeper = FindKeeper();
    return keeper ? keeper->trace : none;
}

HeavyWaveGame::HeavyWaveGame(const std::filesystem::path& dataDir, std::uint64_t seed)
    : _engine(std::make_unique<engine::Engine>()) {
    _engine->AddSystem<engine::App>(engine::FramePhase::Present, dataDir);
    // The null clock selects the system clock, and false keeps disk work on the frame thread, so
    // it advances with the frames this class runs.
    _services = std::make_unique<GameServices>(*_engine, GameServicesSettings{dataDir, seed, nullptr, false});
    const std::filesystem::path dataRoot = GameDataRoot();
    _engine->GetScenes().Register("Game", [this, dataRoot](engine::Scene& scene) {
        // The message is stored because the wait below only notices a game that does not start;
        // the constructor then puts the stored text into its own error.
        try {
            BuildGameScene(scene, GameSceneOptions{.dataRoot = dataRoot,
                                                   .services = _services.get(),
                                                   .random = nullptr,
                                                   .makeWiring = {}});
        } catch (const std::exception& e) {
            _sceneFailure = e.what();
        }
    });
    _engine->GetScenes().Register("Login", [this, dataRoot](engine::Scene& scene) {
        BuildLoginScene(scene, dataRoot, _services->Session());
    });
    // Done before the login scene loads, so that a cached token is there when the login looks for
    // one.
    _services->Standin().Account().EnsureCachedToken();
    _engine->GetScenes().LoadScene("Login");
    try {
        HeavyWave::RunUntilStarted(*_engine, 1200);
    } catch (const std::runtime_error&) {
        Fail(_sceneFailure.empty() ? "the game did not start" : "the game scene failed: " + _sceneFailure);
    }
    HeavyWave::Build(*_engine);
}

// The destructor of GameServices calls TearDown on the engine it refers to, so the order is
// spelled out here instead of being left to the members' declaration.
HeavyWaveGame::~HeavyWaveGame() {
    _services.reset(); // ends the scene while the engine exists
    _engine.reset();
}
