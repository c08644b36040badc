/*
 * Builds the scene that battle field tests run in and makes monsters for it. SetUp puts the design
 * data in place first, then hangs the audio, the scene parents, the wall and the stage handler on
 * the game root, with a FakeRun standing in for the run. Random sources get fixed seeds, so their
 * draws repeat from run to run.
 */
#include "battle/field/FieldFixture.h"

#include "battle/monsterbullet/MonsterBullet.h"
#include "core/assets/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/GameObject.h"

namespace field_test {

// The subscription is kept in watches so that the listener stays connected. The bullet leaves the
// list before its object is destroyed, so the list keeps no pointer to it.
void FakeRun::AddMonsterBullet(MonsterBullet& b) {
    bullets.push_back(&b);
    engine::Handle<MonsterBullet> handle(b);
    watches.push_back(b.OnDestroyMe.Subscribe([this](MonsterBullet& bullet) {
        std::erase(bullets, &bullet);
        bullet.Owner().Destroy();
    }));
}

void FieldFixture::SetUp() {
    GameRootFixture::SetUp();
    auto data = std::make_unique<DesignData>();
    data->config.DiznessLimitValue = 2;
    data->config.GreatWallHp = 1000;
    data->config.MonsterWords = {"words"};
    data->config.TombWords = {"tomb"};
    data->dataTable.MonsterDatas[1] = MonsterRow(1);
    // The raw pointer is taken before ownership moves to the game; tests can reach the data
    // through it afterwards.
    design = data.get();
    game->SetDesignData(std::move(data));
    game->RecordInstance();
    timer->timer = 1e9f; // no idle talk

    // The move sounds the patterns name and one hit and one death sound.
    auto& audio = engine.ActiveScene()
                      .Create("AudioManager")
                      .AddComponent<::AudioManager>(std::make_unique<engine::Random>(5));
    game->audioManager = &audio;
    for (int i = 0; i < 60; ++i)
        audio.Moves.push_back(&engine.ActiveScene()
                                   .Create("Move" + std::to_string(i), &audio.Owner())
                                   .AddComponent<engine::AudioSource>("Move" + std::to_string(i), false));
    audio.AffectedAudioSources.push_back(
        &engine.ActiveScene().Create("Hit", &audio.Owner()).AddComponent<engine::AudioSource>("Hit", false));
    audio.DieAudioSources.push_back(
        &engine.ActiveScene().Create("Die", &audio.Owner()).AddComponent<engine::AudioSource>("Die", false));

    engine::Scene& scene = engine.ActiveScene();
    parents = &scene.Create("TransParManager").AddComponent<TransParManager>();
    // Field gives the address of the member for a name, so each name in ParentNames gets an object
    // of that name under the manager.
    for (std::string_view name : TransParManager::ParentNames)
        *parents->Field(name) = &scene.Create(std::string(name), &parents->Owner());
    game->transParManager = parents;

    engine::GameObject& wallObject = scene.Create("GreatWall");
    wallObject.SetTag("GreatWall");
    wallObject.GetTransform().SetPosition({0, -5, 0});
    wall = &wallObject.AddComponent<GreatWall>(std::make_unique<engine::Random>(3));
    wall->Init();
    game->greatWall = wall;

    stageHandler = &scene.Create("StageHandler").AddComponent<StageHandler>();
    stageHandler->SetRandom(std::make_unique<engine::Random>(11));
    auto fake = std::make_unique<FakeRun>();
    // Taken before the move, as the stage handler owns the run from then on.
    run = fake.get();
    stageHandler->SetRun(std::move(fake));
    game->stageHandler = stageHandler;
}

// The random source and the radar with its collider are attached before Init. The design data from
// SetUp has a row for id 1; a test that wants another id adds its row first. Each monster gets the
// same seed, so two of them draw the same sequence.
CombatMonster& FieldFixture::MakeMonster(int id, engine::Vec3 position) {
    engine::GameObject& object = engine.ActiveScene().Create("Monster");
    object.SetTag("Monster");
    object.GetTransform().SetPosition(position);
    auto& monster = object.AddComponent<CombatMonster>();
    monster.SetRandom(std::make_unique<engine::Random>(7));
    engine::GameObject& radarObject = engine.ActiveScene().Create("MonsterRadar", &object);
    auto& radar = radarObject.AddComponent<MonsterRadar>();
    radar._circleCollider2D = &radarObject.AddComponent<engine::CircleCollider>(0.5f);
    monster.MonsterRadar = &radar;
    monster.Init(id);
    return monster;
}

} // namespace field_test
