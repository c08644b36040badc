/*
 * Turns clip names into small synthesised tones and mixes them into the buffers SDL asks for.
 * Submit looks up or makes a clip's notes, then edits the voice list under the mutex; Mix, run
 * from SDL's callback, holds the same mutex while it sums the voices and drops finished ones. The
 * clip cache lies outside that mutex, so only one thread at a time may call Submit. The backend
 * must have its mixer before the device opens and keep it until the device has closed.
 */
#include "engine/backend/sdl/ToneMixer.h"

#include "engine/log/Log.h"
#include "engine/util/Hash.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// A major pentatonic scale: any two of its notes sound well together.
float PentatonicFrequency(float root, std::uint32_t step) {
    static constexpr int kSemitones[5] = {0, 2, 4, 7, 9};
    // Steps repeat after 10: step % 5 picks the note, and steps 5 to 9 lie an octave up. Step 7
    // gives 4 + 12 = 16 semitones, about 2.52 times the root.
    int semitone = kSemitones[step % 5] + 12 * static_cast<int>((step / 5) % 2);
    return root * std::pow(2.0f, static_cast<float>(semitone) / 12.0f);
}

constexpr float kMusicGain = 0.35f; // music sits under the effects

} // namespace

ToneClip SynthesiseClip(std::string_view clip, bool loop) {
    std::uint32_t h = Fnv1a(clip);
    ToneClip out;
    if (loop) {
        // Eight notes of a slow phrase over a low drone, 3 s a turn.
        constexpr double kNote = 0.375;
        out.attack = 0.06;
        float root = PentatonicFrequency(196.0f, h % 5); // around G3
        for (int i = 0; i < 8; ++i) {
            // Each note reads the hash three bits further on; the last shifts by 21, which still
            // leaves 11 bits to reduce to 0..6.
            std::uint32_t step = (h >> (i * 3)) % 7;
            out.notes.push_back({i * kNote, kNote, PentatonicFrequency(root, step), kMusicGain});
        }
        // The drone fades to nothing exactly where the phrase wraps, so the loop point makes no
        // click.
        out.notes.push_back({0, 8 * kNote, root / 2, kMusicGain * 0.5f});
        out.seconds = 8 * kNote;
    } else {
        // One or two quick notes.
        out.attack = 0.004;
        float root = PentatonicFrequency(440.0f, h % 10);
        double first = 0.08 + 0.04 * static_cast<double>((h >> 4) % 4);
        out.notes.push_back({0, first, root, 0.8f});
        if ((h >> 8) % 2 == 1) {
            // The second note starts before the first has ended: with first = 0.12 it runs from
            // 0.096 to 0.216 s, which is first * 1.8. Its step is 1 to 4, so it never repeats the
            // root.
            out.notes.push_back({first * 0.8, first, PentatonicFrequency(root, 1 + (h >> 9) % 4), 0.6f});
            out.seconds = first * 1.8;
        } else {
            out.seconds = first;
        }
    }
    return out;
}

// std::clamp would let a NaN through, so a volume that is not finite becomes 0, which is silence.
ToneMixer::ToneMixer(int sampleRate, float masterVolume)
    : _sampleRate(sampleRate),
      _masterVolume(std::clamp(std::isfinite(masterVolume) ? masterVolume : 0.0f, 0.0f, 1.0f)) {}

// The loop flag is part of the key because one name gives different notes as music and as a
// one-shot.
std::shared_ptr<const ToneClip> ToneMixer::ClipFor(const std::string& clip, bool loop) {
    auto key = std::make_pair(clip, loop);
    auto it = _clips.find(key);
    if (it == _clips.end())
        it = _clips.emplace(key, std::make_shared<const ToneClip>(SynthesiseClip(clip, loop))).first;
    return it->second;
}

void ToneMixer::Submit(const AudioCommand& command) {
    // Synthesis happens before the lock is taken, so a new clip does not hold up the audio thread.
    std::shared_ptr<const ToneClip> clip =
        command.op == AudioOp::Play ? ClipFor(std::string(command.clip), command.loop) : nullptr;
    std::lock_guard lock(_mutex);
    // Runs for Play too, which keeps at most one voice per channel.
    std::erase_if(_voices, [&](const Voice& v) { return v.channel == command.channel; });
    if (command.op != AudioOp::Play)
        return;
    if (_voices.size() >= kMaxVoices) {
        // Voices are appended, so the first match is the oldest. If all of them loop, the oldest
        // loop goes instead.
        auto oldest = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.loop; });
        _voices.erase(oldest != _voices.end() ? oldest : _voices.begin());
    }
    _voices.push_back(
        {command.channel, std::move(clip), command.loop, std::clamp(command.volume, 0.0f, 1.0f), 0});
}

// Synthesises afresh rather than reading the cache, so it needs no lock and changes nothing.
std::optional<double> ToneMixer::ClipSeconds(std::string_view clip) const {
    return SynthesiseClip(clip, false).seconds;
}

std::size_t ToneMixer::Voices() const {
    std::lock_guard lock(_mutex);
    return _voices.size();
}

void ToneMixer::Mix(float* out, int frames) {
    // Voices are added onto the buffer, so it must start at zero.
    std::fill(out, out + std::max(frames, 0), 0.0f);
    std::lock_guard lock(_mutex);
    const double rate = static_cast<double>(_sampleRate);
    for (Voice& voice : _voices) {
        const ToneClip& clip = *voice.clip;
        std::int64_t length = static_cast<std::int64_t>(clip.seconds * rate);
        for (int i = 0; i < frames; ++i) {
            // A loop wraps by its length in samples: a 3 s phrase at 48000 Hz turns 144000 back
            // into 0.
            std::int64_t position = voice.position + i;
            if (voice.loop && length > 0)
                position %= length;
            else if (position >= length)
                break;
            double t = static_cast<double>(position) / rate;
            float sample = 0;
            for (const ToneNote& note : clip.notes) {
                double local = t - note.start;
                if (local < 0 || local >= note.seconds)
                    continue;
                // The gain is zero at both ends of a note, which avoids clicks; halfway through,
                // the squared fall leaves a quarter.
                double rise = clip.attack > 0 ? std::min(1.0, local / clip.attack) : 1.0;
                double fall = 1.0 - local / note.seconds;
                double phase = 2 * std::numbers::pi * note.frequency * local;
                sample += static_cast<float>(note.gain * rise * fall * fall *
                                             (std::sin(phase) + 0.2 * std::sin(2 * phase)));
            }
            out[i] += sample * voice.volume * _masterVolume;
        }
        voice.position += frames;
    }
    // Uses the same truncated length as the loop above. The cache still holds each clip, so no
    // notes are freed on the audio thread.
    std::erase_if(_voices, [&](const Voice& v) {
        return !v.loop && v.position >= static_cast<std::int64_t>(v.clip->seconds * rate);
    });
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(float masterVolume) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // The mixer is made before the device can call back into it.
    backend->_mixer = std::make_unique<ToneMixer>(want.freq, masterVolume);
    // With no changes allowed (the last 0), SDL converts to the wanted format itself, so the
    // callback can rely on mono floats at want.freq.
    backend->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // With _device at 0 the destructor does nothing, so the subsystem is released here.
    if (backend->_device == 0) {
        Log::Warning(std::string("No sound: the audio device did not open: ") + SDL_GetError());
        backend->_mixer.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(backend->_device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (_device != 0) {
        // Closing waits for a running callback, and _mixer is destroyed only after this body.
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    backend->_mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

} // namespace engine
