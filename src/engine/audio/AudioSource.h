#pragma once

#include "engine/base/Component.h"

#include <string>
#include <string_view>

namespace engine {

enum class AudioOp;
class AudioSystem;

// A sound on an object: one clip, a loop flag (music) and a volume. Play on a source that is disabled or on
// an inactive object does nothing; deactivation (or destruction) stops it and re-activation plays nothing by
// itself. Sound follows real time, not the time scale.
class AudioSource final : public Component {
public:
    AudioSource() = default;
    AudioSource(std::string clip, bool loop = false, float volume = 1);
    // A copy has the settings and is not playing.
    AudioSource(const AudioSource& other);

    const std::string& Clip() const { return _clip; }
    void SetClip(std::string clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    // Clamped to 0..1 (non-finite: 0).
    void SetVolume(float volume);

    // From the start (restarting when playing).
    void Play();
    void Stop();
    // Since the last Play, until Stop, deactivation, or the end of a one-shot clip of known length.
    bool IsPlaying() const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "engine::AudioSource"; }

protected:
    void OnDisable() override;

private:
    void Send(AudioOp op);

    std::string _clip;
    // The engine's audio system from the first send on (an engine outlives its scenes' components), and its
    // copies of the owner's name and the clip as last sent (checked on each send, taken again when either
    // changed); a copy of the source starts without them.
    AudioSystem* _names = nullptr;
    std::string_view _sentSource;
    std::string_view _sentClip;
    bool _loop = false;
    float _volume = 1;
    bool _playing = false;
    double _startedAt = 0; // unscaled seconds
};

} // namespace engine
