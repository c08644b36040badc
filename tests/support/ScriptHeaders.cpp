/*
 * Reads settings out of a script's "# key value" lines and builds a data folder to match. Header
 * is the first result of Headers; DataWithConfig takes the values of "# config" lines and applies
 * them to a copied Config.json.
 */
#include "support/ScriptHeaders.h"

#include "engine/json/Json.h"
#include "support/Files.h"
#include "support/SourceDir.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace engine::testing_support {

namespace fs = std::filesystem;

std::vector<std::string> Headers(const std::string& script, const std::string& key) {
    // The trailing space keeps key "seed" from matching "# seeds 7"; "# seed 7" yields "7".
    const std::string prefix = "# " + key + " ";
    std::vector<std::string> values;
    for (std::size_t at = 0; at < script.size();) {
        std::size_t end = script.find('\n', at);
        std::string line = script.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind(prefix, 0) == 0)
            values.push_back(line.substr(prefix.size()));
        // A last line without a newline still counts, and moving to the end stops the loop.
        at = end == std::string::npos ? script.size() : end + 1;
    }
    return values;
}

std::string Header(const std::string& script, const std::string& key) {
    const std::vector<std::string> values = Headers(script, key);
    return values.empty() ? "" : values.front();
}

fs::path DataWithConfig(const std::vector<std::string>& settings, const fs::path& to) {
    // Existing files in the target make this copy throw, as no overwrite option is given.
    fs::copy(SourceDir() / "data", to, fs::copy_options::recursive);
    const fs::path file = to / "design" / "Config.json";
    engine::json::Value config;
    engine::json::ParseError error;
    if (!engine::json::Parse(ReadFile(file), config, error))
        throw std::runtime_error("Config.json: " + error.ToString());
    for (const std::string& setting : settings) {
        // Split at the first space only, so the JSON value may hold spaces itself.
        const std::size_t space = setting.find(' ');
        const std::string key = setting.substr(0, space);
        engine::json::Value value;
        // The missing space is tested first: npos + 1 wraps to 0 and would parse the whole setting
        // as the value.
        if (space == std::string::npos || !config.contains(key) ||
            !engine::json::Parse(setting.substr(space + 1), value, error))
            throw std::runtime_error("# config " + setting + ": a Config key and a JSON value");
        config[key] = value;
    }
    // Written only after every setting passed; the temporary stream closes at the end of this
    // statement.
    std::ofstream(file) << config.dump(2) << "\n";
    return to;
}

} // namespace engine::testing_support
