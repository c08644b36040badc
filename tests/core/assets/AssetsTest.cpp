/*
 * Exercises picture lookup, sound playback and effect spawning inside a real engine scene. The
 * Resource and AudioManager fixtures hand each component a scripted random source and keep a
 * pointer to it, so a test can push the draws that decide a random choice. Audio results are read
 * from the audio system's command recorder instead of being heard. The effect tests build on the
 * shared game root fixture, register one effect template, and then follow the spawned objects
 * through their parent, animation state and lifetime.
 */
#include "core/game/GameRootFixture.h"

#include "core/assets/EffectPlayer.h"
#include "core/pools/TransParManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStates.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/Files.h"
#include "support/SourceDir.h"

#include <fstream>
#include <sstream>

namespace gamecore_test {
namespace {

std::string ReadFile(const std::string& path) {
    return engine::testing_support::ReadFile(path);
}

class ResourceTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Must be declared before the reference below: members are initialised in order, so a later
    // declaration would reset the pointer to null after Make had set it.
    engine::ScriptedRandom* random = nullptr;
    ::Resource& resource = Make();

    ::Resource& Make() {
        auto scripted = std::make_unique<engine::ScriptedRandom>();
        // The raw pointer is taken before the move hands ownership to the component, so it may be
        // used only while the component keeps its random source.
        random = scripted.get();
        return engine.ActiveScene().Create("Resource").AddComponent<::Resource>(std::move(scripted));
    }
};

TEST_F(ResourceTest, TheShippedManifestBuildsAndLooksUpByDecimalId) {
    resource.ReadAssetNames(ReadFile(engine::testing_support::SourceDir().string() + "/data/assets.json"));
    resource.Init();
    // An asset named "101" in the HeroCards list is found by the number 101, while a number with
    // no asset gives no value rather than an error.
    EXPECT_EQ(resource.GetHeroCardImage(101), (engine::SpriteId{"HeroCards", 101}));
    EXPECT_EQ(resource.GetHeroCardImage(99999), std::nullopt);
    EXPECT_EQ(resource.GetHeroClassIconImage(CombatHeroClass::SiShi),
              (engine::SpriteId{"combatHeroClassIcons", 8}));
    EXPECT_EQ(resource.GetHeroClassIconImage(CombatHeroClass::NuShou),
              (engine::SpriteId{"combatHeroClassIcons", 9}));
    EXPECT_EQ(resource.GetHeroSkillIconImage(CombatHeroClass::ChangQiang),
              (engine::SpriteId{"heroSkillIcons", 18}));
    // A value outside the known classes gives no value, just as the machine class JianTa does
    // below, which has no skill icon.
    EXPECT_EQ(resource.GetHeroClassIconImage(static_cast<CombatHeroClass>(40)), std::nullopt);
    EXPECT_EQ(resource.GetMachinSkillIconImage(CombatMachineClass::DiLei),
              (engine::SpriteId{"machineSkillIcons", 101}));
    EXPECT_EQ(resource.GetMachinSkillIconImage(CombatMachineClass::JianTa), std::nullopt);
    EXPECT_EQ(resource.GetCurrencyImage(CurrencyType::Yuque), (engine::SpriteId{"currencySprites", 1}));
    EXPECT_EQ(resource.GetCurrencyImage(static_cast<CurrencyType>(5)), std::nullopt);
    // The two random field pictures draw both ends of 1..9 and 51..62.
    random->Push(1).Push(9).Push(51).Push(62);
    // Each call uses up one pushed value in order, so the first pair of calls gets 1 and 9 and the
    // second pair gets 51 and 62. Reordering the calls would break the expected ids.
    EXPECT_EQ(resource.GetCombatMachineLaJiImage(), (engine::SpriteId{"combatMachines", 1}));
    EXPECT_EQ(resource.GetCombatMachineLaJiImage(), (engine::SpriteId{"combatMachines", 9}));
    EXPECT_EQ(resource.GetCombatMachineDaLaJiImage(), (engine::SpriteId{"combatMachines", 51}));
    EXPECT_EQ(resource.GetCombatMachineDaLaJiImage(), (engine::SpriteId{"combatMachines", 62}));
}

TEST_F(ResourceTest, BadNamesFailAndAMissingTableIconFails) {
    struct Case {
        const char* name;
        std::vector<std::string> heroCards;
        const char* error;
    };
    const Case cases[] = {
        {"not decimal", {"101", "1o2"}, "'1o2' of HeroCards is not named by a decimal id"},
        {"duplicate", {"101", "101"}, "HeroCards has two assets numbered 101"},
    };
    // All cases share one resource, so a failed Init must not stop a later Init from succeeding
    // with a good list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resource.pictureLists["HeroCards"] = c.heroCards;
        try {
            resource.Init();
            ADD_FAILURE() << "Init accepted the list";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
    resource.pictureLists["HeroCards"] = {"101"};
    resource.pictureLists["combatHeroClassIcons"] = {"1"};
    resource.Init();
    // SiShi maps to icon 8, as the manifest test shows, but the list now holds just "1". A class
    // that has an icon number whose picture is absent throws, unlike a class without one, which
    // gives no value.
    EXPECT_THROW(resource.GetHeroClassIconImage(CombatHeroClass::SiShi), std::out_of_range);
    EXPECT_THROW(resource.GetCurrencyImage(CurrencyType::Yuanbao), std::out_of_range);
}

class AudioManagerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::ScriptedRandom* random = nullptr;
    ::AudioManager& audio = Make();

    ::AudioManager& Make() {
        // As in the resource fixture, the pointer is read before the move and is declared ahead of
        // the reference that Make initialises.
        auto scripted = std::make_unique<engine::ScriptedRandom>();
        random = scripted.get();
        auto& manager =
            engine.ActiveScene().Create("AudioManager").AddComponent<::AudioManager>(std::move(scripted));
        // Each source is a child of the manager's object, and its name is what the recorder later
        // reports as the command's source.
        auto source = [&](const std::string& name, bool loop) {
            return engine::Handle<engine::AudioSource>(engine.ActiveScene()
                                                           .Create(name, &manager.Owner())
                                                           .AddComponent<engine::AudioSource>(name, loop));
        };
        manager.MainTheme = source("MainTheme", true);
        manager.NormalBattle = source("NormalBattle", true);
        manager.BossBattle = source("BossBattle", true);
        manager.Sounds["Click"] = source("Click", false);
        // Two sources in each list let a test tell which index was picked.
        manager.DieAudioSources = {source("Die0", false), source("Die1", false)};
        manager.Moves = {source("Move0", false), source("Move1", false)};
        return manager;
    }
    // Returns the names of the sources played since the previous call. Clearing the recorder makes
    // every call start from an empty record, and commands other than Play are dropped from the
    // result.
    std::vector<std::string> Played() {
        std::vector<std::string> played;
        for (const auto& command : engine::AudioSystem::Of(engine).Recorder()->Commands())
            if (command.op == engine::AudioOp::Play)
                played.emplace_back(command.source);
        engine::AudioSystem::Of(engine).Recorder()->Clear();
        return played;
    }
};

TEST_F(AudioManagerTest, PlayMusicStopsAllThreeThenPlaysAtMostOne) {
    const std::pair<int, std::vector<std::string>> cases[] = {
        {1, {"MainTheme"}}, {2, {"NormalBattle"}}, {3, {"BossBattle"}}, {0, {}}, {4, {}},
    };
    for (const auto& [music, played] : cases) {
        SCOPED_TRACE(music);
        // Battle music is started first so that numbers 0 and 4, which play nothing, still have
        // something to stop.
        audio.PlayMusic(2);
        // Called just to clear the record, so that the start of NormalBattle above is not counted
        // with the music under test.
        Played();
        audio.PlayMusic(music);
        EXPECT_EQ(Played(), played);
        EXPECT_FALSE(audio.NormalBattle->IsPlaying() && music != 2);
    }
}

TEST_F(AudioManagerTest, SoundsListsAndMovesAndTheSoundSwitch) {
    // Scripts the draw for the die sound: index 1 of two sources gives Die1. PlayMoves takes its
    // index from the caller instead.
    random->Push(1);
    audio.PlayClick();
    audio.PlayDieAudioSources();
    audio.PlayMoves(0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Click", "Die1", "Move0"}));
    // Two move sources were bound, so index 2 is one past the end.
    EXPECT_THROW(audio.PlayMoves(2), std::out_of_range);
    // The fixture binds no war horn sound, and a sound that is not bound throws instead of staying
    // silent.
    EXPECT_THROW(audio.PlayWarHorn(), std::out_of_range);
    audio.Owner().SetActive(false); // the settings page's sound switch
    audio.PlayClick();
    audio.PlayMusic(1);
    EXPECT_EQ(Played(), std::vector<std::string>{});
}

class EffectPlayerTest : public GameRootFixture {
protected:
    TransParManager* parents = nullptr;
    EffectPlayer* player = nullptr;

    void SetUp() override {
        // The base set-up must run first, since the lines below use the game object it provides.
        GameRootFixture::SetUp();
        game->RecordInstance();
        engine::Scene& scene = engine.ActiveScene();
        parents = &scene.Create("TransParManager").AddComponent<TransParManager>();
        parents->Effect = &scene.Create("Effect");
        game->transParManager = parents;

        engine::GameObject& effect = scene.Create("882");
        effect.SetActive(false);
        // Two states are given so that the checks for Bullet can tell it from another state.
        effect.AddComponent<engine::Animator>(std::make_shared<engine::AnimatorStates>(
            "test effect",
            std::vector<engine::AnimationState>{{"Idle", 1, true, "", {}}, {"Bullet", 1, true, "", {}}}));
        effect.SetActive(true);
        auto& resource = static_cast<::Resource&>(Game::Resource());
        // The template is listed under decimal text and later asked for by the number 882, so Init
        // runs once the list is filled.
        resource.effectBullets = {{"882", &effect}};
        resource.Init();

        engine::GameObject& spawner = scene.Create("Spawner");
        // A position away from the origin lets the explosion test show that the effect was placed
        // at the spawner.
        spawner.GetTransform().SetPosition({1, 2, 0});
        player = &spawner.AddComponent<EffectPlayer>();
    }
};

TEST_F(EffectPlayerTest, BulletEffectsFollowTheSpawnerAndExplosionsGoUnderTheEffectsParentUntilTheirTime) {
    engine::GameObject& bullet = player->PlayBulletEffect(882, 90);
    EXPECT_EQ(bullet.Parent(), &player->Owner());
    EXPECT_FLOAT_EQ(bullet.GetTransform().RotationZ(), 90);
    EXPECT_EQ(bullet.GetComponent<engine::Animator>()->CurrentStateName(), "Bullet");

    // A handle is kept because the object is destroyed during the test; a plain reference could
    // not be asked whether it is still alive.
    engine::Handle<engine::GameObject> blast(player->PlayExploreEffect(882, 0.5f));
    EXPECT_EQ(blast->Parent(), parents->Effect.Get());
    EXPECT_EQ(blast->GetTransform().Position(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(blast->GetComponent<engine::Animator>()->CurrentStateName(), "Bullet");
    // The lifetime of 0.5 seconds must end between 29 and 31 frames, which fits 30 frames at 60
    // per second with one frame to spare on each side.
    engine.RunFrames(29);
    EXPECT_TRUE(blast.Alive());
    engine.RunFrames(2);
    EXPECT_FALSE(blast.Alive());

    // Only effect 882 was registered, so number 7 throws.
    EXPECT_THROW(player->PlayBulletEffect(7, 0), std::out_of_range);
}

} // namespace
} // namespace gamecore_test
