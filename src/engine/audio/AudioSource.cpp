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
    return !length || GetEngine().GetTime().UnscaledNow() - _startedAt < *length;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Send(AudioOp op) {
    AudioCommand command;
    command.frame = GetEngine().GetTime().FrameCount();
    command.channel = CreationNumber();
    command.source = Owner().Name();
    command.clip = _clip;
    command.op = op;
    command.loop = _loop;
    command.volume = _volume;
    AudioSystem::Of(GetEngine()).Submit(command);
}

} // namespace engine
