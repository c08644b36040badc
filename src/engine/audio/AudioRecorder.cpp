#include "engine/audio/AudioRecorder.h"

namespace engine {

std::optional<double> AudioRecorder::ClipSeconds(std::string_view clip) const {
    auto it = _lengths.find(clip);
    if (it == _lengths.end())
        return std::nullopt;
    return it->second;
}

} // namespace engine
