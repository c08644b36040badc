#pragma once

#include <functional>
#include <string_view>

namespace sdk {

// The levels of the kits' log lines.
enum class KitLogLevel { Debug, Warning, Error };
using KitLogHook = std::function<void(KitLogLevel level, std::string_view text)>;

} // namespace sdk
