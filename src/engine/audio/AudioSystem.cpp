/*
 * Passes sound commands on to one replaceable backend and keeps the table of names those commands
 * point into. Of gives an engine its system on first request, with a recorder as the starting
 * backend.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioRecorder.h"
#include "engine/base/Engine.h"

#include <stdexcept>

namespace engine {

AudioSystem::AudioSystem() : _backend(std::make_unique<AudioRecorder>()) {}

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend) {
    SetBackend(std::move(backend));
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(Engine& engine) {
    if (auto* system = engine.FindSystem<AudioSystem>())
        return *system;
    return engine.AddSystem<AudioSystem>(FramePhase::Present);
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    if (!backend)
        throw std::invalid_argument("AudioSystem needs a backend");
    _backend = std::move(backend);
}

AudioRecorder* AudioSystem::Recorder() const {
    return dynamic_cast<AudioRecorder*>(_backend.get());
}

void AudioSystem::Submit(const AudioCommand& command) {
    _backend->Submit(command);
}

// Nodes of a std::set do not move, so views given out earlier survive later insertions; a repeated
// name gets its existing entry.
std::string_view AudioSystem::Name(std::string_view name) {
    auto found = _names.find(name);
    if (found == _names.end())
        found = _names.emplace(name).first;
    return *found;
}

} // namespace engine
