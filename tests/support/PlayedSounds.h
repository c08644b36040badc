#pragma once

// The clips the headless sound output was told to play since the last call, in order. The recorder is
// emptied, so each call sees only what came after the one before.

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Engine.h"

#include <string>
#include <vector>

namespace engine::testing_support {

inline std::vector<std::string> TakePlayedSounds(engine::Engine& engine) {
    std::vector<std::string> played;
    auto* recorder = engine::AudioSystem::Of(engine).Recorder();
    for (const auto& command : recorder->Commands())
        if (command.op == engine::AudioOp::Play)
            played.emplace_back(command.source);
    recorder->Clear();
    return played;
}

} // namespace engine::testing_support
