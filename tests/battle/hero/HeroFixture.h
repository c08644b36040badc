/*
 * Builds a playable battle scene for each hero test and gives helpers to spawn units and step
 * frames. SetUp first puts design data into the game, then makes the grid, energy bar, wall and
 * skill points, then the world and its stage, which take those objects, and last the player
 * spawner with a hand-made hero template. Tests then spawn heroes or machines through that
 * spawner, run frames in a chosen mode and ask which bullets are new. The pointers held here refer
 * to scene objects, so they are only usable between SetUp and TearDown.
 */
#pragma once

#include "app/GameTemplates.h"
#include "battle/BattleFixture.h"
#include "battle/grid/GridHandler.h"
#include "battle/hero/CombatHero.h"
#include "battle/hero/HeroAnimController.h"
#include "battle/hero/HeroBulletSpawner.h"
#include "battle/hero/HeroCooldownHandler.h"
#include "battle/hero/HeroRadar.h"
#include "battle/hero/HeroSkillHandler.h"
#include "battle/layers/GameLayers.h"
#include "battle/machine/CombatMachine.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monster/MonsterRadar.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/skilltarget/SpecialSkillTarget.h"
#include "battle/states/ActivityStateMachine.h"
#include "battle/stats/CombatUnit.h"
#include "battle/wall/GreatWall.h"
#include "battle/wand/ControlWand.h"
#include "battle/wand/DragableUnit.h"
#include "battle/wand/PlayerSpawner.h"
#include "battle/widgets/FigureController.h"
#include "battle/widgets/HealthBarController.h"
#include "battle/widgets/SkillController.h"
#include "battle/widgets/WordsController.h"
#include "core/data/DataEnums.h"
#include "core/events/GameEvents.h"
#include "core/game/OwnedPtr.h"
#include "core/gamemode/GameModeHandler.h"
#include "data/ShippedData.h"
#include "engine/grid/Grid.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "engine/util/ScriptedRandom.h"
#include "profile/chests/RewardTally.h"
#include "profile/controller/IProfileTransaction.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "profile/world/GameProfileServices.h"
#include "profile/world/World.h"
#include "run/resources/EnergyBarManager.h"
#include "run/roster/StageHero.h"
#include "run/stage/Stage.h"
#include "run/stage/StageFieldRun.h"
#include "support/Dates.h"

#include <memory>
#include <set>

namespace battle_test {

// Runs a profile change at once and reports success in the same call, with nothing backed up or
// pushed. Code that waits for the completion therefore continues before BackupAndPush returns.
class NoTransaction final : public IProfileTransaction {
public:
    void BackupAndPush(std::function<void()> change, std::function<void(bool)> completion) override {
        change();
        completion(true);
    }
};

// The battle field of the game root on the shipped design data: a run state with the scene's grid, energy bar
// (10) and wall, the skill target marker at (0, -101, 0), the special targets, and a hero unit template made
// by hand in the shape of the hero template (its parts bound).
class HeroFixture : public BattleFixture {
protected:
    // Seeded with a fixed number so that a test draws the same values on each run. The merchant
    // pool and the player spawner get streams of their own, so draws there do not shift this one.
    engine::Random random{7};
    engine::ManualClock clock{engine::testing_support::At(2026, 12, 31, 10), 0};
    // The stage's services hand this member out by reference, so it has to live as long as the
    // stage may ask for it.
    NoTransaction transaction;
    GridHandler* grid = nullptr;
    EnergyBarManager* energy = nullptr;
    PlayerSpawner* playerSpawner = nullptr;
    SpecialSkillTarget* special = nullptr;
    engine::GameObject* heroTemplate = nullptr;

    // The base SetUp has to come first, because the game, wall and stage handler used below are
    // not made here.
    void SetUp() override {
        BattleFixture::SetUp();
        auto data = std::make_unique<DesignData>(shipped::Design());
        // Both the raw monster text and the parsed rows are replaced, which leaves a single
        // monster row, number 1, in place of the shipped ones.
        data->dataTable.Monster = "[]";
        data->dataTable.MonsterDatas.clear();
        data->dataTable.MonsterDatas[1] = MonsterRow(1);
        // The raw pointer is taken before the move gives the data to the game. Tests change rows
        // through it, and it must not be used after the game drops the data.
        design = data.get();
        game->SetDesignData(std::move(data));
        engine::Physics2D::Of(engine).SetLayerMatrix(GameLayers::Matrix());

        engine::Scene& scene = engine.ActiveScene();
        engine::GameObject& gridObject = scene.Create("GridHandler");
        // With this corner and cells of 0.35, Spawn's default point is the middle of a cell:
        // (0.175 + 2.1) / 0.35 = 6.5 and (-104.575 + 105.8) / 0.35 = 3.5, so column 6 and row 3
        // counted from zero.
        gridObject.GetTransform().SetPosition({-2.1f, -105.8f, 0});
        grid = &gridObject.AddComponent<GridHandler>();
        grid->_grid = &gridObject.AddComponent<engine::Grid>(engine::Vec2{0.35f, 0.35f});
        game->gridHandler = grid;
        // Called once the grid component is bound, and before GridMap() is read for the stage's
        // cells further down.
        grid->Init();

        energy = &scene.Create("EnergyBarManager").AddComponent<EnergyBarManager>(10, 1.0f);
        game->energyBarManager = energy;
        // The maximum of 1000 is counted on by the healing tests, which check that a heal stays
        // below it.
        wall->Init(1000);

        engine::GameObject& marker = scene.Create("SkillTarget");
        marker.GetTransform().SetPosition({0, -101, 0});
        game->skillTarget = &marker;
        special = &scene.Create("SpecialSkillTarget").AddComponent<SpecialSkillTarget>();
        special->CenterPos = {0, -101.3f, 0};
        // Each group is a pair of points at x -1 and 1, and each next group lies 0.9 lower: y is
        // -97.5 for n = 0, -98.4 for n = 1 and -99.3 for n = 2. The TongShuai test expects exactly
        // these heights.
        for (int n = 0; n < SpecialSkillTarget::kGroupCount; ++n)
            special->TSPos[n] = {{-1, -97.5f - 0.9f * n, 0}, {1, -97.5f - 0.9f * n, 0}};
        game->specialSkillTarget = special;

        // The goods list comes from Game::ConfigSO(), so this has to follow SetDesignData above.
        auto pool = MakeOwned<MerchantGoodsPool>(std::make_unique<engine::Random>(3));
        pool->SetGoodsList(Game::ConfigSO());
        for (GoodsClass goodsClass :
             {GoodsClass::Yuanbao, GoodsClass::Yuque, GoodsClass::Ling, GoodsClass::Hero, GoodsClass::Tec})
            pool->SetGoodsPool(goodsClass);
        Game::InstallSharedObjects(MakeOwned<SkipChestCounter>(), MakeOwned<CDKeyRewardCounter>(),
                                   std::move(pool), MakeOwned<StageRewardCounter>());
        // The world is installed before the new player is loaded into it, and the stage is set on
        // it only after that.
        game->SetWorld(MakeOwned<World>(std::make_unique<GameProfileServices>(random, clock)));
        Game::World().LoadNewPlayerData();
        // The stage gets a list of the cell coordinates alone, copied from the keys of the grid
        // map.
        std::vector<engine::CellCoord> cells;
        for (const auto& [cell, object] : grid->GridMap())
            cells.push_back(cell);
        Game::World().SetStage(MakeOwned<Stage>(StageServices{
            random, [this]() -> IProfileTransaction& { return transaction; }, wall, energy, cells}));
        // The stage handler gets a real StageFieldRun next, so the pointer to the fake run is
        // cleared and nothing can go on using it.
        fakeRun = nullptr;
        // The run receives a function that looks the world up, not a reference to the world
        // itself.
        stageHandler->SetRun(std::make_unique<StageFieldRun>([]() -> ::World& { return Game::World(); }));

        playerSpawner =
            &scene.Create("PlayerSpawner").AddComponent<PlayerSpawner>(std::make_unique<engine::Random>(11));
        game->playerSpawner = playerSpawner;
        heroTemplate = &MakeHeroTemplate();
        playerSpawner->CombatHeroPrefab = heroTemplate;
    }

    void TearDown() override {
        Game::InstallSharedObjects({}, {}, {}, {}); // process-wide: later tests expect none
        BattleFixture::TearDown();
    }

    // Usable only after SetUp has set the stage on the world.
    Stage& Run() { return Game::World().Stage(); }

    // The hero unit's tree, inactive and far from the field so it never takes part in a contact.
    engine::GameObject& MakeHeroTemplate() {
        engine::Scene& scene = engine.ActiveScene();
        engine::GameObject& root = scene.Create("Hero");
        // Switched off before any part is added, so the template is never active with only some of
        // its parts bound. Spawn switches on the unit made from it.
        root.SetActive(false);
        root.GetTransform().SetPosition({1000, 1000, -3});
        auto& hero = root.AddComponent<CombatHero>();
        hero.HeroCooldownHandler = &root.AddComponent<HeroCooldownHandler>();
        hero.HeroSkillHandler = &root.AddComponent<HeroSkillHandler>();
        hero.DragableUnit = &root.AddComponent<DragableUnit>();
        hero.HeroSprite = &root.AddComponent<engine::SpriteRenderer>();
        hero.HeroAnimController = &root.AddComponent<HeroAnimController>();

        // The radar is a child with its own layer and a circle of radius 1, apart from the body's
        // circle of 0.15, so being seen and being touched are separate contacts.
        engine::GameObject& radarObject = scene.Create("HeroRadar", &root);
        radarObject.SetLayer(GameLayers::HeroRadar);
        radarObject.AddComponent<engine::CircleCollider>(1.0f);
        hero.HeroRadar = &radarObject.AddComponent<HeroRadar>();
        engine::GameObject& radarSprite = scene.Create("RadarSprite", &radarObject);
        hero.HeroRadar->RadarSprite = &radarSprite;

        engine::GameObject& body = scene.Create("SelfCollider", &root);
        body.SetTag("Hero");
        body.SetLayer(GameLayers::HeroBody);
        // Spawn puts the root at z -3 by default, so the local 3 brings the body to z 0, the plane
        // on which the tests place monsters.
        body.GetTransform().SetLocalPosition({0, 0, 3});
        hero.SelfCollider = &body.AddComponent<engine::CircleCollider>(0.15f);
        hero.ToBeMonsterTargetUnit = &body.AddComponent<ToBeMonsterTargetUnit>();

        engine::GameObject& spawnerObject = scene.Create("HeroBulletSpawner", &root);
        // Here too the local 3 cancels the root's -3, and bullets start 0.1 above the hero's
        // centre.
        spawnerObject.GetTransform().SetLocalPosition({0, 0.1f, 3});
        hero.HeroBulletSpawner = &spawnerObject.AddComponent<HeroBulletSpawner>();
        hero.HeroBulletSpawner->HeroBullet = &BulletTemplate();
        // The hero and its skill handler share one spawner, so normal attacks and skills use the
        // same bullet template.
        hero.HeroSkillHandler->HeroBulletSpawner = hero.HeroBulletSpawner;

        engine::GameObject& canvas = scene.Create("Canvas", &root);
        hero.HealthBarController = &canvas.AddComponent<HealthBarController>();
        hero.FigureController = &canvas.AddComponent<FigureController>();
        hero.WordsController = &canvas.AddComponent<WordsController>();
        auto& skill = canvas.AddComponent<SkillController>();
        hero.SkillController = &skill;
        engine::GameObject& button = scene.Create("SkillButton", &canvas);
        skill.SkillButton = &button.AddComponent<engine::Button>();
        skill.SkillImage = &button.AddComponent<engine::Image>();
        skill.ConsumeEnegry = &scene.Create("ConsumeEnegry", &button).AddComponent<engine::Text>();
        return root;
    }

    // A roster hero of the run (shipped rows) made for the field at a point.
    CombatHero& Spawn(int heroId, engine::Vec3 at = {0.175f, -104.575f, -3}) {
        // The roster hero is made only when missing, so a second Spawn of the same id uses the
        // existing one. A change to its design row has to come before the first Spawn, or the
        // roster hero has to be removed first.
        if (!Run().StageHeroManager.GetStageHero(heroId))
            Run().StageHeroManager.AddStageHeroList(heroId);
        CombatHero& hero = playerSpawner->SpawnCombatHero(heroId, at.x, at.y, at.z);
        // The template is inactive, so the unit is switched on explicitly here.
        hero.Owner().SetActive(true);
        return hero;
    }

    // Ids of the bullets already reported, kept for the whole test and shared by FrameBullets and
    // NewBullets.
    std::set<engine::ObjectId> seenBullets;
    // Runs one frame and returns the hero-side bullets made since the last call, in their order.
    std::vector<engine::GameObject*> FrameBullets(GameModes mode = GameModes::Playing) {
        // The mode is set before the tick so that this very frame already runs in it.
        modes->GameMode = mode;
        engine.Tick();
        return NewBullets();
    }
    // Returns the children whose id is inserted for the first time. Calling it and ignoring the
    // result marks the present bullets as old, which tests do before they start counting.
    std::vector<engine::GameObject*> NewBullets() {
        std::vector<engine::GameObject*> made;
        for (engine::GameObject* child : parents->HeroBulletTransPar->Children())
            if (seenBullets.insert(child->Id()).second)
                made.push_back(child);
        return made;
    }

    // Frames in a mode (1/60 s each).
    void RunFrames(int frames, GameModes mode = GameModes::Playing) {
        // Bullets made in these frames are not marked as seen, so the next NewBullets call still
        // returns them.
        modes->GameMode = mode;
        engine.RunFrames(frames);
    }

    // A machine of the shipped table made from the shipped machine template by the player spawner, as a
    // player's (listed for the machine limit, not yet installed) or as the map's (in its cell, installed).
    // The template is loaded with the first machine.
    CombatMachine& SpawnMachine(int machineId, engine::Vec3 at, bool isMapMachine = false) {
        if (!playerSpawner->CombatMachinePrefab) {
            engine::Scene& scene = engine.ActiveScene();
            // The templates component lives on a scene object of its own, so the prefab taken from
            // it below stays valid for later machines.
            auto& unitTemplates =
                scene.Create("Templates")
                    .AddComponent<GameTemplates>(
                        shipped::DataRoot() / "templates",
                        engine::SpriteCatalog::FromAssetsJson(
                            engine::testing_support::ReadFile(shipped::DataRoot() / "assets.json")));
            playerSpawner->CombatMachinePrefab = &unitTemplates.Get("battle/CombatMachinePrefab").Root();
            parents->MachineTransPar = &scene.Create("MachineTransPar");
        }
        return playerSpawner->SpawnCombatMachine(machineId, at.x, at.y, at.z, isMapMachine);
    }

    // The shipped hero row, to change before the roster hero is made.
    HeroData& Row(int heroId) {
        // Returns a reference into the test's own design data, so an assignment to it is seen by
        // whatever reads the row afterwards.
        for (HeroData& row : design->configSO.HeroDataSO.datas)
            if (row.HeroId == heroId)
                return row;
        // An unknown id throws, which ends the test at once and not with a row that does not
        // belong to the hero.
        throw std::out_of_range("no hero row " + std::to_string(heroId));
    }

    // The class of the shipped hero row (heroes 101-121 cover the 18 classes).
    int HeroOfClass(CombatHeroClass heroClass) {
        // The first row of the class wins when several heroes share it, and -1 means that no row
        // has the class.
        for (const auto& row : Game::ConfigSO().HeroDataSO.datas)
            if (row.CombatHeroClass == heroClass)
                return row.HeroId;
        return -1;
    }
};

} // namespace battle_test
