/*
 * Checks which Play and Stop commands audio sources send as they are played, stopped, switched
 * off, copied or destroyed. The fixture builds an engine, makes sources in its active scene and
 * reads what they sent from the audio system's recorder, mostly as lines of text compared whole,
 * so a missing, extra or misplaced command fails. Each line carries the frame number, which makes
 * the ticks between calls part of what is tested. The last two tests turn to the recorder itself:
 * how much history it keeps, what it remembers per channel, and whether it allocates once warm.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/util/NumberText.h"
#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : scene(engine.ActiveScene()), recorder(*AudioSystem::Of(engine).Recorder()) {}

    // The object's name is what the recorder reports as the command's source, so it shows up in
    // Log() next to the clip.
    AudioSource& MakeSource(const std::string& name, const std::string& clip, GameObject* parent = nullptr,
                            bool loop = false) {
        return scene.Create(name, parent).AddComponent<AudioSource>(clip, loop);
    }
    // "frame name clip Play|Stop" for each recorded command.
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        // Commands keep the order they were sent in; an operation other than Play is printed as
        // Stop.
        for (const AudioCommand& c : recorder.Commands())
            lines.push_back(FormatUInt(c.frame) + " " + std::string(c.source) + " " + std::string(c.clip) +
                            " " + (c.op == AudioOp::Play ? "Play" : "Stop"));
        return lines;
    }

    // Must stay the first member: members are built in declaration order, and both references
    // below are taken from the engine.
    Engine engine;
    Scene& scene;
    AudioRecorder& recorder;
};

TEST_F(AudioTest, RecorderCapturesFrameSourceClipAndOperation) {
    AudioSource& click = MakeSource("Click", "Click");
    AudioSource& theme = MakeSource("MainTheme", "MainTheme", nullptr, true);
    // Three frames have run, so the next commands carry frame 3, and those after the Tick() carry
    // frame 4.
    engine.RunFrames(3);
    click.Play();
    theme.Play();
    engine.Tick();
    click.Play(); // restarts from the start
    theme.Stop();
    theme.Stop(); // not playing: nothing to record
    EXPECT_EQ(Log(), (std::vector<std::string>{"3 Click Click Play", "3 MainTheme MainTheme Play",
                                               "4 Click Click Play", "4 MainTheme MainTheme Stop"}));
    // Commands 0 and 1 are the two Plays of frame 3: the loop flag travels with the command, and
    // two sources do not share a channel.
    EXPECT_TRUE(recorder.Commands()[1].loop);
    EXPECT_NE(recorder.Commands()[0].channel, recorder.Commands()[1].channel);
}

struct InactiveCase {
    const char* name;
    // Gets both the source and its parent, so a case can silence either end of the hierarchy.
    std::function<void(AudioSource&, GameObject& parent)> makeSilent;
};

class AudioInactive : public AudioTest, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(AudioInactive, PlayOnASourceThatCannotSoundDoesNothing) {
    GameObject& manager = scene.Create("AudioManager");
    AudioSource& source = MakeSource("Coin", "Coin", &manager);
    // Silenced before Play(), so an empty list means Play() itself sent nothing. In the Destroyed
    // case the source is still called after Destroy() with no tick between, which relies on the
    // object living on until destruction is carried out.
    GetParam().makeSilent(source, manager);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(recorder.Commands().empty());
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioInactive,
    ::testing::Values(InactiveCase{"InactiveSelf",
                                   [](AudioSource& s, GameObject&) { s.Owner().SetActive(false); }},
                      InactiveCase{"InactiveParent", [](AudioSource&, GameObject& p) { p.SetActive(false); }},
                      InactiveCase{"Disabled", [](AudioSource& s, GameObject&) { s.SetEnabled(false); }},
                      InactiveCase{"Destroyed", [](AudioSource& s, GameObject&) { s.Owner().Destroy(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, DeactivatingTheParentStopsItsPlayingSourcesAndReactivationPlaysNothing) {
    GameObject& manager = scene.Create("AudioManager");
    AudioSource& theme = MakeSource("MainTheme", "MainTheme", &manager, true);
    // Not played in this test, so the log must hold no Stop for it.
    AudioSource& battle = MakeSource("NormalBattle", "NormalBattle", &manager, true);
    AudioSource& drum = MakeSource("WarDrum1", "WarDrum1", &manager);
    (void)battle;
    engine.Tick();
    theme.Play();
    drum.Play();
    // Takes effect at once: both Stops carry frame 1, the same as the Plays, because no tick lies
    // between.
    manager.SetActive(false);
    EXPECT_FALSE(theme.IsPlaying());
    manager.SetActive(true);
    engine.Tick();
    // Even a looping source stays silent after reactivation; it needs a new Play().
    EXPECT_FALSE(theme.IsPlaying());
    EXPECT_EQ(Log(), (std::vector<std::string>{"1 MainTheme MainTheme Play", "1 WarDrum1 WarDrum1 Play",
                                               "1 MainTheme MainTheme Stop", "1 WarDrum1 WarDrum1 Stop"}));
}

TEST_F(AudioTest, DestroyingAPlayingSourceStopsIt) {
    AudioSource& theme = MakeSource("BossBattle", "BossBattle", nullptr, true);
    theme.Play();
    // The Play is logged in frame 0 but the Stop in frame 1: it is sent when the tick carries out
    // the destruction, not inside Destroy().
    theme.Owner().Destroy();
    engine.Tick();
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"0 BossBattle BossBattle Play", "1 BossBattle BossBattle Stop"}));
}

TEST_F(AudioTest, OneShotLengthFollowsRealTimeWhateverTheTimeScale) {
    recorder.SetClipSeconds("Set", 0.5);
    AudioSource& set = MakeSource("Set", "Set");
    AudioSource& music = MakeSource("MainTheme", "MainTheme", nullptr, true);
    set.Play();
    music.Play();
    // With game time frozen, an end measured in scaled time would not come. At 1/60 s a frame, 29
    // frames make 0.483 s and the 30th reaches the clip's 0.5 s.
    engine.GetTime().SetScale(0);
    engine.RunFrames(29);
    EXPECT_TRUE(set.IsPlaying());
    engine.Tick();
    EXPECT_FALSE(set.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    set.Owner().SetActive(false); // already over: no Stop is sent
    // Just the two Plays: a clip that runs out by itself sends no Stop either.
    EXPECT_EQ(recorder.Commands().size(), 2u);
}

TEST_F(AudioTest, ACopyKeepsTheSettingsAndIsSilent) {
    AudioSource& source = MakeSource("Wo", "Wo", nullptr, true);
    source.SetVolume(0.25f);
    source.Play();
    // Copied while playing, so a playing state carried over by mistake would show.
    GameObject& copy = scene.Instantiate(source.Owner());
    AudioSource* c = copy.GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Clip(), "Wo");
    EXPECT_TRUE(c->Loop());
    EXPECT_EQ(c->Volume(), 0.25f);
    EXPECT_FALSE(c->IsPlaying());
}

// Names longer than a short string's inline room: a copy of either per command would be a heap block.
TEST_F(AudioTest, CommandsNameTheSourceAndClipAsTheyWereWhenSentAndOutliveTheSource) {
    AudioSource& source = MakeSource("AffectedAudioSource1", "SwordCollisionShort");
    source.Play();
    source.Owner().SetName("AffectedAudioSource2");
    // Changing the clip of a playing source logs nothing by itself. The next Play, and the Stop at
    // the end, carry the new name and clip.
    source.SetClip("SwordCollisionLong");
    source.Play();
    AudioSource& other = MakeSource("AffectedAudioSource3", "SwordCollisionShort");
    other.Play();
    source.Owner().Destroy();
    other.Owner().Destroy();
    // Carries out the destruction without a tick, so the Stops still show frame 0.
    engine.FlushDestroyed();
    EXPECT_EQ(Log(), (std::vector<std::string>{"0 AffectedAudioSource1 SwordCollisionShort Play",
                                               "0 AffectedAudioSource2 SwordCollisionLong Play",
                                               "0 AffectedAudioSource3 SwordCollisionShort Play",
                                               "0 AffectedAudioSource2 SwordCollisionLong Stop",
                                               "0 AffectedAudioSource3 SwordCollisionShort Stop"}));
    // One copy of a name serves every command that carries it.
    EXPECT_EQ(recorder.Commands()[0].clip.data(), recorder.Commands()[2].clip.data());
}

// A long run keeps the recent commands only, but what still plays is known however long ago it began.
TEST_F(AudioTest, TheRecorderKeepsTheRecentCommandsAndEveryChannelsLast) {
    AudioSource& music = MakeSource("NormalBattle", "NormalBattle", nullptr, true);
    AudioSource& hit = MakeSource("Hit", "SwordCollisionShort");
    music.Play();
    // With N kept commands, 3N + 1 are sent and fewer than 2N may remain, so the music's Play, the
    // very first, must have been dropped from the list.
    const std::size_t hits = 3 * AudioRecorder::kKeptCommands;
    for (std::size_t i = 0; i < hits; ++i)
        hit.Play();
    const auto& commands = recorder.Commands();
    EXPECT_GE(commands.size(), AudioRecorder::kKeptCommands);
    EXPECT_LT(commands.size(), 2 * AudioRecorder::kKeptCommands);
    EXPECT_EQ(commands.front().source, "Hit");
    const auto& last = recorder.LastByChannel();
    // One entry for the music and one for the hit, however often the hit was played.
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last.at(music.CreationNumber()).source, "NormalBattle");
    EXPECT_TRUE(last.at(music.CreationNumber()).loop);
    // Clears the channel table too, although the music has not been stopped.
    recorder.Clear();
    EXPECT_TRUE(recorder.Commands().empty());
    EXPECT_TRUE(recorder.LastByChannel().empty());
}

// Every source that goes stops: a run that makes and ends sources for ever keeps only what still plays, and
// once warm it allocates nothing for them.
TEST_F(AudioTest, TheRecorderForgetsStoppedChannelsAndReusesTheirRoom) {
    AudioSource& music = MakeSource("NormalBattle", "NormalBattle", nullptr, true);
    music.Play();
    for (int i = 0; i < 50; ++i) {
        GameObject& shot = scene.Create("Shot");
        shot.AddComponent<AudioSource>("Hit").Play();
        // Deactivation sends the Stop that must remove this shot's channel from the table.
        shot.SetActive(false);
    }
    ASSERT_EQ(recorder.LastByChannel().size(), 1u);
    // The shots do not loop, so a looping entry can only be the music.
    EXPECT_TRUE(recorder.LastByChannel().begin()->second.loop);

    // Channels come and go as new sources would (their numbers only grow).
    std::uint64_t channel = music.CreationNumber() + 1000;
    auto churn = [&](std::size_t commands) {
        // A round is four commands, two Plays and then two Stops, on two fresh channels: churn(8)
        // runs two rounds over four channels. Both channels are open at once before either stops.
        for (std::size_t k = 0; k < commands; k += 4, channel += 2) {
            for (std::uint64_t c : {channel, channel + 1})
                recorder.Submit(
                    {.frame = 0, .channel = c, .source = "Shot", .clip = "Hit", .op = AudioOp::Play});
            for (std::uint64_t c : {channel, channel + 1})
                recorder.Submit(
                    {.frame = 0, .channel = c, .source = "Shot", .clip = "Hit", .op = AudioOp::Stop});
        }
    };
    churn(2 * AudioRecorder::kKeptCommands + 8); // the command list at its largest, the table's room made
    // Where allocations cannot be counted, the size checks below still run.
    if (testing_support::AllocationCount::Available()) {
        const std::uint64_t before = testing_support::AllocationCount::Seen();
        testing_support::AllocationCount::Count(true);
        // Long enough to make the list drop old commands several times, so trimming must be free
        // of allocations as well as adding.
        churn(4 * AudioRecorder::kKeptCommands);
        testing_support::AllocationCount::Count(false);
        EXPECT_EQ(testing_support::AllocationCount::Seen(), before);
    }
    EXPECT_EQ(recorder.LastByChannel().size(), 1u);
    EXPECT_EQ(recorder.LastByChannel().count(music.CreationNumber()), 1u);
}

} // namespace
} // namespace engine
