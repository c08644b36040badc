#pragma once

#include "engine/audio/IAudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The headless sound output, for tests and scripted runs: the recent commands in order (at least the last
// kKeptCommands; older ones go in batches, so a long run's memory stays bounded) and the last command of each
// channel (what is still playing), both since the last Clear.
class AudioRecorder final : public IAudioBackend {
public:
    static constexpr std::size_t kKeptCommands = std::size_t{1} << 15;

    void Submit(const AudioCommand& command) override;
    std::optional<double> ClipSeconds(std::string_view clip) const override;

    // Clip lengths are unknown (a one-shot plays until stopped) unless a test sets them.
    void SetClipSeconds(std::string clip, double seconds) { _lengths[std::move(clip)] = seconds; }

    const std::vector<AudioCommand>& Commands() const { return _commands; }
    // The last command of every channel that had one, by channel, however long ago it came.
    const std::map<std::uint64_t, AudioCommand>& LastByChannel() const { return _lastByChannel; }
    void Clear() {
        _commands.clear();
        _lastByChannel.clear();
    }

private:
    std::vector<AudioCommand> _commands;
    std::map<std::uint64_t, AudioCommand> _lastByChannel;
    std::map<std::string, double, std::less<>> _lengths;
};

} // namespace engine
