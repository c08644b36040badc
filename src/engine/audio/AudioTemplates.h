#pragma once

namespace engine {

class ComponentRegistry;

// Adds the "AudioSource" kind: params "clip" (required), "loop" (default false), "volume" (0..1, default 1).
void RegisterAudioComponents(ComponentRegistry& registry);

} // namespace engine
