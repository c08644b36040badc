#pragma once

#include "core/data/DesignData.h"
#include "core/data/DesignDataValidator.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

// The data the game ships, read by the tests of tests/data.
namespace shipped {

// data/ of the source tree, or $HANWALL_CHECK_DATA_ROOT when set.
std::filesystem::path DataRoot();
// data/<relative> parsed as JSON; throws naming the file when it cannot be read.
nlohmann::json ReadJson(const std::string& relative);
// The design data folder loaded once for the test run; throws the loader's DesignDataError.
const DesignData& Design();
// The required ids, the scene's spawn points and its energy ceiling, as the game scene passes them to the
// start-up check.
DesignDataLimits Limits();

} // namespace shipped
