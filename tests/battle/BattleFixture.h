#pragma once

#include "battle/bullet/BulletTemplates.h"
#include "battle/bullet/HeroBullet.h"
#include "battle/field/FieldFixture.h"
#include "battle/layers/GameLayers.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monster/MonsterRadar.h"
#include "battle/wall/GreatWall.h"
#include "battle/wave/StageHandler.h"
#include "core/assets/AudioManager.h"
#include "core/assets/Resource.h"
#include "core/data/DesignData.h"
#include "core/game/GameRootFixture.h"
#include "core/game/OwnedPtr.h"
#include "core/pools/TransParManager.h"
#include "data/ShippedData.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/TriggerTemplates.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "profile/world/GameProfileServices.h"
#include "profile/world/World.h"
#include "support/Dates.h"
#include "support/Files.h"
#include "support/PlayedSounds.h"

#include <string>
#include <vector>

namespace battle_test {

// The game root of the core's fixture with what the battle's player side needs: the scene parents, one
// effect template per id (named by its id), 60 move sounds ("Move<i>"), the real bullet template, and a World
// without a run state (bullets go unregistered, follow-ups find no run hero).
class BattleFixture : public gamecore_test::GameRootFixture {
protected:
    TransParManager* parents = nullptr;
    GreatWall* wall = nullptr;
    StageHandler* stageHandler = nullptr;
    field_test::FakeRun* fakeRun = nullptr; // the field's view of the run, until a test connects a real one
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::TemplateLibrary> templates;

    DesignData* design = nullptr;
    engine::Random worldRandom{5};
    engine::ManualClock clock{engine::testing_support::At(2026, 12, 31, 10), 0};

    void SetUp() override {
        GameRootFixture::SetUp();
        auto data = std::make_unique<DesignData>();
        data->config.DiznessLimitValue = 2;
        data->dataTable.MonsterDatas[1] = MonsterRow(1);
        design = data.get();
        game->SetDesignData(std::move(data));
        game->RecordInstance();
        game->SetWorld(MakeOwned<World>(std::make_unique<GameProfileServices>(worldRandom, clock)));
        engine::Scene& scene = engine.ActiveScene();
        parents = &scene.Create("TransParManager").AddComponent<TransParManager>();
        parents->HeroBulletTransPar = &scene.Create("HeroBulletTransPar");
        parents->HeroTransPar = &scene.Create("HeroTransPar");
        parents->Effect = &scene.Create("Effect");
        game->transParManager = parents;
        wall = &scene.Create("GreatWall").AddComponent<GreatWall>(std::make_unique<engine::Random>(3));
        game->greatWall = wall;
        stageHandler = &scene.Create("StageHandler").AddComponent<StageHandler>();
        auto fake = std::make_unique<field_test::FakeRun>();
        fakeRun = fake.get();
        stageHandler->SetRun(std::move(fake));
        game->stageHandler = stageHandler;
        timer->timer = 1e9f; // no idle talk in these tests

        // The shipped asset names (pictures, effects); effect templates live inactive, so their copies never
        // take part in contacts.
        auto& resource = static_cast<::Resource&>(Game::Resource());
        resource.ReadAssetNames(engine::testing_support::ReadFile(shipped::DataRoot() / "assets.json"));
        engine::GameObject& effects = scene.Create("EffectTemplates");
        effects.SetActive(false);
        for (::Resource::EffectAsset& effect : resource.effectBullets)
            effect.prototype = &scene.Create(effect.name, &effects);
        resource.Init();

        auto& audio = Game::AudioManager();
        for (int i = 0; i < 60; ++i)
            audio.Moves.push_back(&scene.Create("Move" + std::to_string(i), &audio.Owner())
                                       .AddComponent<engine::AudioSource>("Move" + std::to_string(i), false));
        for (const char* name : {"Set", "Click", "Coin"})
            audio.Sounds[name] =
                &scene.Create(name, &audio.Owner()).AddComponent<engine::AudioSource>(name, false);

        engine::RegisterTriggerComponents(registry);
        RegisterBulletComponents(registry);
        templates = std::make_unique<engine::TemplateLibrary>(shipped::DataRoot() / "templates", registry);
    }

    // A plain monster: 100 hit points, no defence.
    static MonsterData MonsterRow(int id) {
        MonsterData row;
        row.MonsterId = id;
        row.Name = "monster" + std::to_string(id);
        row.Damage = 10;
        row.HealthMax = 100;
        row.AttackSpeed = 15;
        row.RadarRadius = 1;
        row.MoveSpeed = 1;
        return row;
    }

    // A monster of row 1 with a body of radius 0.1 (tag "Monster", layer MonsterBody) at a point.
    CombatMonster& MakeMonster(engine::Vec3 at, bool boss = false, const char* tag = "Monster") {
        engine::GameObject& object = engine.ActiveScene().Create("Monster");
        object.SetTag(tag);
        object.SetLayer(GameLayers::MonsterBody);
        object.GetTransform().SetPosition(at);
        object.AddComponent<engine::CircleCollider>(0.1f);
        auto& monster = object.AddComponent<CombatMonster>();
        monster.SetRandom(std::make_unique<engine::Random>(7));
        engine::GameObject& radarObject = engine.ActiveScene().Create("MonsterRadar", &object);
        auto& radar = radarObject.AddComponent<MonsterRadar>();
        radar._circleCollider2D = &radarObject.AddComponent<engine::CircleCollider>(0.05f);
        monster.MonsterRadar = &radar;
        monster.Init(1);
        monster.MonsterBaseInfo.IsBoss = boss;
        return monster;
    }

    const engine::GameObject& BulletTemplate() { return templates->Get("battle/HeroBullet").Root(); }

    // The sources played since the last call, in order.
    std::vector<std::string> Played() { return engine::testing_support::TakePlayedSounds(engine); }

    // The effect id shown on a bullet (its effect child's name) and the child's rotation.
    static std::pair<int, float> EffectOf(const engine::GameObject& bullet) {
        for (engine::GameObject* child : bullet.Children())
            return {std::stoi(child->Name()), child->GetTransform().RotationZ()};
        return {-1, 0};
    }
};

} // namespace battle_test
