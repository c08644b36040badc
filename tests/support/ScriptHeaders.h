#pragma once

// The header lines of a script played by a test ("# seed 7", "# config StageCoinInit 100"), and the copy of
// the shipped data/ that "# config" lines ask for.

#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing_support {

// The values of the script's header lines "# <key> <value>", in order.
std::vector<std::string> Headers(const std::string& script, const std::string& key);
// The value of the first header line "# <key> <value>", or "".
std::string Header(const std::string& script, const std::string& key);

// A copy of the shipped data/ in `to` whose design Config has each "<key> <JSON value>" of the list; a key
// Config.json does not hold, or a value that is not JSON, throws std::runtime_error. Returns `to`.
std::filesystem::path DataWithConfig(const std::vector<std::string>& settings,
                                     const std::filesystem::path& to);

} // namespace engine::testing_support
