#include "core/utl/Json.h"

#include "engine/log/Log.h"

namespace AOT::Utl {

void Json::LogReadFailure(const std::string& error) {
    engine::Log::Warning("Json.Deserialize: " + error);
}

} // namespace AOT::Utl
