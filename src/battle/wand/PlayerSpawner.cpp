/*
 * Builds heroes and machines by copying a prefab under a named parent, checking that the copy has
 * the expected component and then initialising it by id. Heroes take their data from the stage's
 * roster and are returned without being listed, while machines are added to one of two lists in
 * the stage's CombatMachineManager. Both prefab handles must be set before the first spawn.
 */
#include "battle/wand/PlayerSpawner.h"

#include "battle/grid/GridHandler.h"
#include "battle/hero/CombatHero.h"
#include "battle/hero/HeroBulletSpawner.h"
#include "battle/machine/CombatMachine.h"
#include "battle/stats/CombatUnit.h"
#include "battle/wand/DragableUnit.h"
#include "battle/widgets/HealthBarController.h"
#include "core/game/Game.h"
#include "core/pools/TransParManager.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "profile/world/World.h"
#include "run/roster/StageHero.h"
#include "run/stage/Stage.h"

#include <stdexcept>

PlayerSpawner::PlayerSpawner(std::unique_ptr<engine::IRandom> random) : _random(std::move(random)) {}
PlayerSpawner::~PlayerSpawner() = default;

std::unique_ptr<engine::IRandom> PlayerSpawner::ForkRandom() {
    return _random->Fork();
}

namespace {
// Turns an unset or expired handle into an error that names the prefab, before a copy is
// attempted.
const engine::GameObject& Prefab(const engine::Handle<const engine::GameObject>& prefab, const char* name) {
    if (const engine::GameObject* object = prefab.Get())
        return *object;
    throw std::logic_error(std::string("PlayerSpawner: ") + name + " is not set");
}
} // namespace

// The last coordinate is ignored: heroes are placed at depth -3 whatever the caller passes.
CombatHero& PlayerSpawner::SpawnCombatHero(int heroId, float x, float y, float) {
    // Checked before anything is made.
    StageHero* stageHero = Game::World().Stage().StageHeroManager.GetStageHero(heroId);
    if (!stageHero)
        throw std::invalid_argument("SpawnCombatHero: hero " + engine::FormatInt(heroId) +
                                    " is not in the roster");
    const engine::GameObject& prefab = Prefab(CombatHeroPrefab, "CombatHeroPrefab");
    engine::GameObject& parent = Game::TransParManager().Parent("HeroTransPar", "PlayerSpawner");
    engine::GameObject& object = Owner().GetScene().Instantiate(prefab, &parent, {x, y, -3});
    CombatHero* hero = object.GetComponent<CombatHero>();
    if (!hero) {
        // The copy is already in the scene at this point, so it is destroyed before the throw
        // rather than left behind.
        object.Destroy();
        throw std::logic_error("PlayerSpawner: CombatHeroPrefab has no CombatHero");
    }
    // Each bullet spawner gets its own forked stream before Init runs, so its draws do not come
    // from the stream of another spawner.
    if (::HeroBulletSpawner* spawner = hero->HeroBulletSpawner.Get())
        spawner->SetRandom(ForkRandom());
    hero->Init(*stageHero);
    hero->CombatUnit->Health.ResetHP();
    return *hero;
}

// The z argument is ignored here too; a machine takes the depth of its parent object.
CombatMachine& PlayerSpawner::SpawnCombatMachine(int machineId, float x, float y, float, bool isMapMachine) {
    const engine::GameObject& prefab = Prefab(CombatMachinePrefab, "CombatMachinePrefab");
    engine::GameObject& parent = Game::TransParManager().Parent("MachineTransPar", "PlayerSpawner");
    engine::GameObject& object =
        Owner().GetScene().Instantiate(prefab, &parent, {x, y, parent.GetTransform().Position().z});
    CombatMachine* machine = object.GetComponent<CombatMachine>();
    if (!machine) {
        object.Destroy();
        throw std::logic_error("PlayerSpawner: CombatMachinePrefab has no CombatMachine");
    }
    machine->Init(machineId);
    // Asked only after Init, which is given the machine id. For a XianJin machine the health bar
    // is hidden.
    if (machine->MachineBaseInfo.IsXianJin)
        if (::HealthBarController* bar = machine->HealthBarController.Get())
            bar->HideObj();
    Stage& stage = Game::World().Stage();
    if (isMapMachine) {
        stage.CombatMachineManager.AddMapCombatMachineList(*machine);
        // Snaps the machine from the raw point to its cell and marks that cell occupied.
        if (::DragableUnit* unit = machine->DragableUnit.Get())
            unit->SetIntoCell(Game::GridHandler().GetCell(x, y, 0));
        // ControlWand reads this flag and does not pick up an installed machine, so a map machine
        // stays where it is.
        machine->IsInstalled = true;
    } else {
        // A player machine claims no cell here and keeps the given position; its cell is taken
        // when it is dropped.
        stage.CombatMachineManager.AddCombatMachineList(*machine);
        if (engine::GameObject* marker = machine->IsPlayerSpawn.Get())
            marker->SetActive(true);
    }
    return *machine;
}

// Only passes the hero on to the stage's manager; the spawner itself neither destroys the object
// nor frees its cell. RemoveCombatMachine works the same way.
void PlayerSpawner::RemoveCombatHero(CombatHero& combatHero) {
    Game::World().Stage().CombatHeroManager.RemoveCombatHeroList(combatHero);
}

void PlayerSpawner::RemoveCombatMachine(CombatMachine& combatMachine) {
    Game::World().Stage().CombatMachineManager.RemoveCombatMachineList(combatMachine);
}
