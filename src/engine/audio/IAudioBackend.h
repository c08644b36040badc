#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AudioOp { Play, Stop };

// One command from a source to the sound output. `channel` tells sources apart (the source's creation
// number). The names are views: a source's come from its audio system's name table (AudioSystem::Name), which
// lasts as long as the system and its backend, so a command costs no copy of them.
struct AudioCommand {
    std::uint64_t frame = 0;
    std::uint64_t channel = 0;
    std::string_view source; // the source object's name
    std::string_view clip;
    AudioOp op = AudioOp::Play;
    bool loop = false;
    float volume = 1;
};

// Where sound goes: the headless recorder or a real mixer. A Play restarts the channel's clip from its start.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual void Submit(const AudioCommand& command) = 0;
    // The clip's length in seconds when known; a one-shot source stops counting as playing after it.
    virtual std::optional<double> ClipSeconds(std::string_view clip) const = 0;
};

} // namespace engine
