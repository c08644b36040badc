#pragma once

#include "engine/audio/IAudioBackend.h"

#include <map>
#include <vector>

namespace engine {

// The headless sound output: keeps every command in order, for tests and scripted runs.
class AudioRecorder final : public IAudioBackend {
public:
    void Submit(const AudioCommand& command) override { _commands.push_back(command); }
    std::optional<double> ClipSeconds(std::string_view clip) const override;

    // Clip lengths are unknown (a one-shot plays until stopped) unless a test sets them.
    void SetClipSeconds(std::string clip, double seconds) { _lengths[std::move(clip)] = seconds; }

    const std::vector<AudioCommand>& Commands() const { return _commands; }
    void Clear() { _commands.clear(); }

private:
    std::vector<AudioCommand> _commands;
    std::map<std::string, double, std::less<>> _lengths;
};

} // namespace engine
