#pragma once

#include "engine/base/FrameSystem.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class IAudioBackend;
class AudioRecorder;
struct AudioCommand;

// The engine's sound output, reached through Engine::FindSystem (AudioSystem::Of). Holds the backend:
// an AudioRecorder unless the window backend installs a mixer. Sound ignores the time scale.
class AudioSystem final : public IFrameSystem {
public:
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
    ~AudioSystem() override;

    // The engine's audio system, added (with a recorder) on first use.
    static AudioSystem& Of(Engine& engine);

    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    IAudioBackend& Backend() const { return *_backend; }
    // The backend when it is the headless recorder, else null.
    AudioRecorder* Recorder() const;

    void Submit(const AudioCommand& command);
    // The table's copy of a name (added on first use): it stays valid, and at one place, as long as this
    // system, so commands carry views of it.
    std::string_view Name(std::string_view name);
    // No per-frame work: commands go out as the sources make them.
    void Run(Engine&) override {}

private:
    std::set<std::string, std::less<>> _names; // outlives the backend and the commands it keeps
    std::unique_ptr<IAudioBackend> _backend;
};

} // namespace engine
