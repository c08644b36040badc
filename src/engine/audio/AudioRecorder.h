#pragma once

#include "engine/audio/IAudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <string>
#include <vector>

namespace engine {

// The headless sound output, for tests and scripted runs: the recent commands in order (at least the last
// kKeptCommands; older ones go in batches, so a long run's memory stays bounded) and the last Play of each
// channel still playing (a Stop drops its channel: every source that goes sends one), both since the last
// Clear. The channels' table reuses the nodes of stopped channels, so a steady run allocates nothing here.
class AudioRecorder final : public IAudioBackend {
public:
    static constexpr std::size_t kKeptCommands = std::size_t{1} << 15;

    void Submit(const AudioCommand& command) override;
    std::optional<double> ClipSeconds(std::string_view clip) const override;

    // Clip lengths are unknown (a one-shot plays until stopped) unless a test sets them.
    void SetClipSeconds(std::string clip, double seconds) { _lengths[std::move(clip)] = seconds; }

    const std::vector<AudioCommand>& Commands() const { return _commands; }
    using Channels = std::pmr::map<std::uint64_t, AudioCommand>;
    // The last Play of every channel not stopped since, by channel, however long ago it came.
    const Channels& LastByChannel() const { return _lastByChannel; }
    void Clear() {
        _commands.clear();
        _lastByChannel.clear();
    }

private:
    std::vector<AudioCommand> _commands;
    std::pmr::unsynchronized_pool_resource _channelNodes; // before the table: it outlives the table's nodes
    Channels _lastByChannel{&_channelNodes};
    std::map<std::string, double, std::less<>> _lengths;
};

} // namespace engine
