// The run's field registries under a heavy battle: 800 hero bullets, 300 monsters and 300 monster bullets
// listed; each frame 100 of each end through their notifications and 100 new ones register. Only the
// registries' work is timed: the objects are made beforehand and the engine's destruction flush runs
// outside the timed part (the engine benches destruction itself). The timed part is clocked by hand with
// the steady clock: pausing and resuming the benchmark's timer reads the process CPU clock by a system call
// each time, and part of that fell inside every timed frame.
#include "battle/bullet/HeroBullet.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monsterbullet/MonsterBullet.h"
#include "core/data/DesignData.h"
#include "core/game/Game.h"
#include "core/game/PlaceholderWiring.h"
#include "core/gamemode/GameModeHandler.h"
#include "core/pools/GoPool.h"
#include "core/pools/MonsterPool.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/util/Random.h"
#include "run/registries/HeroBulletManager.h"
#include "run/registries/MonsterBulletManager.h"
#include "run/registries/MonsterManager.h"
#include "run/stage/Stage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

namespace {

// The loop takes kChurn from the front of each list and adds kChurn at the back, so these sizes
// hold from frame to frame. kChurn must not exceed the smallest of them, because front() on an
// empty deque is undefined. With 300 monsters and 100 replaced a frame, a monster stays listed for
// three frames.
constexpr int kHeroBullets = 800;
constexpr int kMonsters = 300;
constexpr int kMonsterBullets = 300;
constexpr int kChurn = 100;

// The least world the three registries need: an engine scene with a Game, a mode handler and a
// monster pool, and a Stage built outside the scene. The constructor wires it in order, since the
// pool needs its template and NewMonster reads the pool through game.
class Field {
public:
    Field() {
        engine::Scene& scene = engine.ActiveScene();
        engine::GameObject& root = scene.Create("Game");
        game = &root.AddComponent<Game>(std::make_unique<PlaceholderWiring>());
        // Game is disabled before any frame is ticked, and its instance is recorded by the
        // explicit call that follows.
        game->SetEnabled(false);
        game->RecordInstance();
        auto design = std::make_unique<DesignData>();
        // An empty JSON array: the monster table has text that parses but holds no rows.
        design->dataTable.Monster = "[]";
        game->SetDesignData(std::move(design));
        game->gameModeHandler = &scene.Create("GameModeHandler").AddComponent<GameModeHandler>();
        engine::GameObject& monsterTemplate = scene.Create("Monster");
        monsterTemplate.AddComponent<CombatMonster>();
        // The template is itself an object in the scene, so it is made inactive and does not take
        // part as a monster. The pool refers to it by handle, so it has to stay in the scene.
        monsterTemplate.SetActive(false);
        auto& pool = scene.Create("MonsterGoPool").AddComponent<MonsterPool>();
        pool.go = engine::Handle<const engine::GameObject>(&monsterTemplate);
        game->monsterGoPool = &pool;
        // The transaction callback throws, so a change that makes registry work open a profile
        // transaction stops the bench instead of being timed unnoticed.
        stage = std::make_unique<Stage>(StageServices{
            random, []() -> IProfileTransaction& { throw std::logic_error("no transaction"); }, {}, {}, {}});
    }

    HeroBullet& NewHeroBullet() {
        return engine.ActiveScene().Create("HeroBullet").AddComponent<HeroBullet>();
    }
    MonsterBullet& NewMonsterBullet() {
        return engine.ActiveScene().Create("MonsterBullet").AddComponent<MonsterBullet>();
    }
    // Monsters come from the pool, while bullets are created directly in the scene.
    CombatMonster& NewMonster() {
        return static_cast<GoPool&>(*game->monsterGoPool.Get()).Get<CombatMonster>();
    }

    // Members are destroyed in reverse order, so stage goes first, while the engine and the random
    // source it was given still exist. Keep stage below both.
    engine::Engine engine;
    engine::Random random{11};
    Game* game = nullptr;
    std::unique_ptr<Stage> stage;
};

void BM_RegistryChurn(benchmark::State& state) {
    Field field;
    Stage& stage = *field.stage;
    // Each deque mirrors what is registered, oldest first, so the loop can find the next object to
    // end without asking the registry.
    std::deque<HeroBullet*> heroBullets;
    std::deque<MonsterBullet*> monsterBullets;
    std::deque<CombatMonster*> monsters;
    // emplace_back returns the stored pointer, so the object registered is the very one the deque
    // remembers.
    for (int i = 0; i < kHeroBullets; ++i)
        stage.HeroBulletManager.AddBulletList(*heroBullets.emplace_back(&field.NewHeroBullet()));
    for (int i = 0; i < kMonsterBullets; ++i)
        stage.MonsterBulletManager.AddBulletList(*monsterBullets.emplace_back(&field.NewMonsterBullet()));
    for (int i = 0; i < kMonsters; ++i)
        stage.MonsterManager.AddMonsterList(*monsters.emplace_back(&field.NewMonster()));
    // One frame outside the measurement lets the engine deal with the 1,400 objects just made
    // before the first timed iteration.
    field.engine.Tick();

    std::vector<HeroBullet*> newHeroBullets;
    std::vector<MonsterBullet*> newMonsterBullets;
    std::vector<CombatMonster*> newMonsters;
    for (auto _ : state) {
        field.engine.Tick(); // last frame's destructions
        newHeroBullets.clear();
        newMonsterBullets.clear();
        newMonsters.clear();
        for (int i = 0; i < kChurn; ++i) {
            newHeroBullets.push_back(&field.NewHeroBullet());
            newMonsterBullets.push_back(&field.NewMonsterBullet());
            newMonsters.push_back(&field.NewMonster());
        }
        const auto start = std::chrono::steady_clock::now();

        // The oldest of each kind leave. Bullets go by raising their own OnDestroyMe, monsters by
        // a direct call on their registry. The pointer is copied out before the pop, as the deque
        // no longer holds it afterwards. These deque operations fall inside the timed part too.
        for (int i = 0; i < kChurn; ++i) {
            HeroBullet* bullet = heroBullets.front();
            heroBullets.pop_front();
            bullet->OnDestroyMe.Raise(*bullet);
            MonsterBullet* shot = monsterBullets.front();
            monsterBullets.pop_front();
            shot->OnDestroyMe.Raise(*shot);
            CombatMonster* monster = monsters.front();
            monsters.pop_front();
            stage.MonsterManager.RemoveMonsterList(*monster);
        }
        // Additions start only after all removals, so the hero bullets drop from 800 to 700 and
        // climb back, and the other two go from 300 to 200 and back.
        for (int i = 0; i < kChurn; ++i) {
            const auto k = static_cast<std::size_t>(i);
            stage.HeroBulletManager.AddBulletList(*heroBullets.emplace_back(newHeroBullets[k]));
            stage.MonsterBulletManager.AddBulletList(*monsterBullets.emplace_back(newMonsterBullets[k]));
            stage.MonsterManager.AddMonsterList(*monsters.emplace_back(newMonsters[k]));
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // An item is one object replaced, its removal and its addition together: 100 of each of three
    // kinds, 300 per iteration.
    state.SetItemsProcessed(state.iterations() * kChurn * 3);
}
// Manual time makes the library report the value given to SetIterationTime instead of its own
// clock.
BENCHMARK(BM_RegistryChurn)->Name("RegistryChurn")->UseManualTime();

} // namespace
