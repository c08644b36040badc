/*
 * Turns play and stop calls on a component into audio commands, and works out from the clock
 * whether the sound still runs. Play notes the unscaled start time, which IsPlaying compares with
 * the backend's clip length; nothing has to tell the source that a clip ended. Commands leave
 * through Send, with the component's creation number as channel.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource(std::string clip, bool loop, float volume) : _clip(std::move(clip)), _loop(loop) {
    SetVolume(volume);
}

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), _clip(other._clip), _loop(other._loop), _volume(other._volume) {}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, so non-finite input becomes 0; infinity too gives silence,
    // not full volume.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled())
        return;
    _playing = true;
    _startedAt = GetEngine().GetTime().UnscaledNow();
    Send(AudioOp::Play);
}

void AudioSource::Stop() {
    if (!IsPlaying()) {
        _playing = false;
        return;
    }
    _playing = false;
    Send(AudioOp::Stop);
}

bool AudioSource::IsPlaying() const {
    if (!_playing)
        return false;
    if (_loop)
        return true;
    AudioSystem* system = GetEngine().FindSystem<AudioSystem>();
    std::optional<double> length = system ? system->Backend().ClipSeconds(_clip) : std::nullopt;
    // A one-shot of unknown length counts as playing until Stop.
    return !length || GetEngine().GetTime().UnscaledNow() - _startedAt < *length;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Send(AudioOp op) {
    Engine& engine = GetEngine();
    // An engine has one audio system for its whole life: the one found at the first send serves.
    AudioSystem& system = _names ? *_names : AudioSystem::Of(engine);
    if (_names != &system || _sentSource != Owner().Name())
        _sentSource = system.Name(Owner().Name());
    if (_names != &system || _sentClip != _clip)
        _sentClip = system.Name(_clip);
    // Set only after both tests above, which compare with the previous system: a new system makes
    // both names be fetched again, otherwise only a changed text does.
    _names = &system;
    AudioCommand command;
    command.frame = engine.GetTime().FrameCount();
    command.channel = CreationNumber();
    command.source = _sentSource;
    command.clip = _sentClip;
    command.op = op;
    command.loop = _loop;
    command.volume = _volume;
    system.Submit(command);
}

} // namespace engine
