#include "core/utl/Json.h"

#include "engine/log/Log.h"
#include "engine/util/Text.h"

namespace AOT::Utl {

void Json::LogReadFailure(const std::string& error) {
    // The reason quotes the text, which comes from a file or a peer.
    engine::Log::Warning("Json.Deserialize: " + engine::SanitizeForLog(error, 512));
}

} // namespace AOT::Utl
