/*
 * Stores submitted audio commands and answers clip lengths from a table filled by the caller.
 */
#include "engine/audio/AudioRecorder.h"

namespace engine {

void AudioRecorder::Submit(const AudioCommand& command) {
    // Trimming at 65536 entries keeps the newest 32768, so the cost of moving them is spread over
    // many submits.
    if (_commands.size() >= 2 * kKeptCommands)
        _commands.erase(_commands.begin(), _commands.end() - static_cast<std::ptrdiff_t>(kKeptCommands));
    _commands.push_back(command);
    if (command.op == AudioOp::Stop)
        _lastByChannel.erase(command.channel);
    else
        _lastByChannel.insert_or_assign(command.channel, command);
}

std::optional<double> AudioRecorder::ClipSeconds(std::string_view clip) const {
    auto it = _lengths.find(clip);
    if (it == _lengths.end())
        return std::nullopt;
    return it->second;
}

} // namespace engine
