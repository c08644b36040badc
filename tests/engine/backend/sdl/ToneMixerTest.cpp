/*
 * Checks the tone mixer by rendering samples into a buffer and measuring how loud they are, with
 * no sound device. Commands built by Play and Stop go in through Submit, and Peak then mixes a
 * stretch of frames, which also moves playback forward. The tests rely on that: the number of
 * frames mixed so far is the only clock a voice has here.
 */
#ifdef HANWALL_HAS_SDL

#include "engine/backend/sdl/ToneMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 8000;

// The clip names are literals: a command only views its names.
AudioCommand Play(std::uint64_t channel, std::string_view clip, bool loop = false, float volume = 1) {
    AudioCommand c;
    c.channel = channel;
    c.clip = clip;
    c.loop = loop;
    c.volume = volume;
    return c;
}
AudioCommand Stop(std::uint64_t channel) {
    AudioCommand c;
    c.channel = channel;
    c.op = AudioOp::Stop;
    return c;
}

// The buffer starts at 7, far above a legal sample, so a Mix that left part of it unwritten would
// show up as a peak of 7 and not pass for silence.
float Peak(ToneMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames), 7.0f);
    mixer.Mix(out.data(), frames);
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(ToneMixerTest, AOneShotSoundsThenFallsSilentAtItsLength) {
    ToneMixer mixer(kRate, 1);
    auto seconds = mixer.ClipSeconds("Click");
    ASSERT_TRUE(seconds.has_value());
    EXPECT_GT(*seconds, 0.05);
    EXPECT_LT(*seconds, 1.0);
    mixer.Submit(Play(1, "Click"));
    int length = static_cast<int>(*seconds * kRate);
    EXPECT_GT(Peak(mixer, length), 0.05f);
    // The voice must be gone in the same Mix that reaches the clip's end, not one call later.
    EXPECT_EQ(mixer.Voices(), 0u);
    EXPECT_EQ(Peak(mixer, 500), 0.0f);
}

TEST(ToneMixerTest, MusicLoopsUntilStoppedAndStopIsImmediate) {
    ToneMixer mixer(kRate, 1);
    mixer.Submit(Play(5, "MainTheme", true));
    mixer.Submit(Play(5, "MainTheme", true)); // a replay restarts the channel, it adds no voice
    EXPECT_EQ(mixer.Voices(), 1u);
    // Called just to move time on: 3 * 3 * 8000 is 72000 frames, or nine seconds.
    Peak(mixer, 3 * 3 * kRate);           // three turns
    EXPECT_GT(Peak(mixer, kRate), 0.01f); // still playing
    mixer.Submit(Stop(5));
    EXPECT_EQ(Peak(mixer, 100), 0.0f);
    mixer.Submit(Stop(99)); // nothing on that channel: nothing happens
    EXPECT_EQ(mixer.Voices(), 0u);
}

TEST(ToneMixerTest, VolumesScaleAndTheMixStaysInRange) {
    struct Case {
        float master, source;
        bool silent;
    };
    for (const Case& c : {Case{1, 0, true}, Case{0, 1, true}, Case{0.25f, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.master) + " " + std::to_string(c.source));
        ToneMixer mixer(kRate, c.master);
        mixer.Submit(Play(1, "Coin", false, c.source));
        float peak = Peak(mixer, 400);
        EXPECT_EQ(peak == 0.0f, c.silent);
        // The bound comes to 0.25 * 1.2 * 1.4 = 0.42, plus a little for rounding.
        EXPECT_LE(peak, 0.25f * 1.2f * 1.4f + 1e-6f) << "a quiet default";
    }
    ToneMixer crowded(kRate, 1);
    // Twenty separate channels ask for a voice each, so the count stops at the cap, and the sum of
    // loud voices must still fit within 1.
    for (std::uint64_t channel = 1; channel <= 20; ++channel)
        crowded.Submit(Play(channel, "WarDrum1"));
    EXPECT_EQ(crowded.Voices(), ToneMixer::kMaxVoices);
    EXPECT_LE(Peak(crowded, 400), 1.0f);
}

TEST(ToneMixerTest, EachClipHasItsOwnSound) {
    ToneClip coin = SynthesiseClip("Coin", false), horn = SynthesiseClip("WarHorn", false);
    ToneClip theme = SynthesiseClip("MainTheme", true), boss = SynthesiseClip("BossBattle", true);
    // Fails only if both the first pitch and the length are equal; sharing one of them is allowed.
    EXPECT_NE(coin.notes.front().frequency == horn.notes.front().frequency && coin.seconds == horn.seconds,
              true);
    bool sameTune =
        theme.notes.size() == boss.notes.size() &&
        std::equal(theme.notes.begin(), theme.notes.end(), boss.notes.begin(),
                   [](const ToneNote& a, const ToneNote& b) { return a.frequency == b.frequency; });
    EXPECT_FALSE(sameTune);
    // Asking for the same name again must give the same first pitch.
    EXPECT_EQ(SynthesiseClip("Coin", false).notes.front().frequency, coin.notes.front().frequency);
}

} // namespace
} // namespace engine

#endif
