#pragma once

#include "engine/audio/IAudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A synthesised stand-in for a sound clip: a few soft sine notes. One-shots are short blips; music is a
// gentle repeating phrase. The notes follow from the clip's name, so a clip always sounds the same.
struct ToneNote {
    double start = 0;   // seconds from the clip's start
    double seconds = 0; // length
    float frequency = 0;
    float gain = 0;
};
struct ToneClip {
    std::vector<ToneNote> notes;
    double seconds = 0; // a one-shot's length, or one turn of a loop
    double attack = 0;  // seconds each note takes to swell
};
ToneClip SynthesiseClip(std::string_view clip, bool loop);

// Mixes the playing clips into mono float samples. Commands come from the frame thread, Mix from the audio
// thread. A Play restarts its channel; Stop (also sent when a source is deactivated) silences it at once.
class ToneMixer {
public:
    static constexpr float kDefaultVolume = 0.25f;
    static constexpr std::size_t kMaxVoices = 16; // the oldest one-shot gives way beyond this

    explicit ToneMixer(int sampleRate, float masterVolume = kDefaultVolume);

    void Submit(const AudioCommand& command);
    // A one-shot clip's length; loops play until stopped.
    std::optional<double> ClipSeconds(std::string_view clip) const;
    // Writes `frames` samples in -1..1 (silence when nothing plays).
    void Mix(float* out, int frames);
    std::size_t Voices() const;

private:
    struct Voice {
        std::uint64_t channel = 0;
        std::shared_ptr<const ToneClip> clip;
        bool loop = false;
        float volume = 1;
        std::int64_t position = 0; // samples since the start
    };
    std::shared_ptr<const ToneClip> ClipFor(const std::string& clip, bool loop);

    int _sampleRate;
    float _masterVolume;
    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    std::map<std::pair<std::string, bool>, std::shared_ptr<const ToneClip>> _clips;
};

// IAudioBackend over a ToneMixer and SDL's default audio device. Open returns null (with a warning) when
// there is no audio device; the game then stays silent.
class SdlAudioBackend final : public IAudioBackend {
public:
    static std::unique_ptr<SdlAudioBackend> Open(float masterVolume = ToneMixer::kDefaultVolume);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Submit(const AudioCommand& command) override { _mixer->Submit(command); }
    std::optional<double> ClipSeconds(std::string_view clip) const override {
        return _mixer->ClipSeconds(clip);
    }

private:
    SdlAudioBackend() = default;
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::unique_ptr<ToneMixer> _mixer;
    std::uint32_t _device = 0;
};

} // namespace engine
