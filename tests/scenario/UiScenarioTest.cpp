// Every script of tests/scenario/ui/ played on the real game as a player would: a fresh data folder, the
// manual clock, the header's seed and stand-in settings. A script error or an error line in the log fails it,
// except a line containing the header's "# log-error <text>" (an error the scenario itself brings about).
// "# config <key> <value>" lines play the script on a copy of data/ with those Config values.
#include "app/GameScriptVerbs.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "support/Files.h"
#include "support/GameRun.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Scripts() {
    std::vector<std::string> names;
    for (const auto& entry :
         fs::directory_iterator(engine::testing_support::SourceDir() / "tests/scenario/ui"))
        if (entry.path().extension() == ".txt")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The values of the header lines "# <key> <value>", in order.
std::vector<std::string> Headers(const std::string& script, const std::string& key) {
    const std::string prefix = "# " + key + " ";
    std::vector<std::string> values;
    for (std::size_t at = 0; at < script.size();) {
        std::size_t end = script.find('\n', at);
        std::string line = script.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind(prefix, 0) == 0)
            values.push_back(line.substr(prefix.size()));
        at = end == std::string::npos ? script.size() : end + 1;
    }
    return values;
}

// The value of the first header line "# <key> <value>", or "".
std::string Header(const std::string& script, const std::string& key) {
    const std::vector<std::string> values = Headers(script, key);
    return values.empty() ? "" : values.front();
}

// A copy of the shipped data/ in `to` whose design Config has each "<key> <JSON value>" of the list; a key
// Config.json does not hold fails the scenario.
fs::path DataWithConfig(const std::vector<std::string>& settings, const fs::path& to) {
    const fs::path shipped = engine::testing_support::SourceDir() / "data";
    fs::copy(shipped, to, fs::copy_options::recursive);
    const fs::path file = to / "design" / "Config.json";
    engine::json::Value config;
    engine::json::ParseError error;
    if (!engine::json::Parse(engine::testing_support::ReadFile(file), config, error))
        throw std::runtime_error("Config.json: " + error.ToString());
    for (const std::string& setting : settings) {
        const std::size_t space = setting.find(' ');
        const std::string key = setting.substr(0, space);
        engine::json::Value value;
        if (space == std::string::npos || !config.contains(key) ||
            !engine::json::Parse(setting.substr(space + 1), value, error))
            throw std::runtime_error("# config " + setting + ": a Config key and a JSON value");
        config[key] = value;
    }
    std::ofstream(file) << config.dump(2) << "\n";
    return to;
}

class UiScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(UiScenario, PlaysThroughWithoutAnErrorLine) {
    const fs::path file = engine::testing_support::SourceDir() / "tests/scenario/ui" / (GetParam() + ".txt");
    const std::string script = engine::testing_support::ReadFile(file);
    const std::string seed = Header(script, "seed");
    const std::string standin = Header(script, "standin");
    engine::testing_support::TempFolder data;
    if (!standin.empty()) {
        fs::create_directories(data.Path() / "standin");
        std::ofstream(data.Path() / "standin" / "standin.json") << standin;
    }
    const std::vector<std::string> config = Headers(script, "config");
    engine::testing_support::TempFolder design;
    auto log = engine::LogCapture::Start();
    engine::testing_support::GameRun run(data.Path(), seed.empty() ? 7 : std::stoull(seed));
    if (!config.empty())
        run.dataRoot = DataWithConfig(config, design.Path() / "data");
    run.Start();
    GameScriptVerbs verbs(*run.services);
    engine::ScriptOptions options;
    options.extension = &verbs;
    std::string error;
    EXPECT_TRUE(engine::RunScript(run.engine, file, error, options)) << error;
    const std::string allowed = Header(script, "log-error");
    for (const auto& line : log->Lines())
        if (allowed.empty() || line.text.find(allowed) == std::string::npos) {
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        }
}

INSTANTIATE_TEST_SUITE_P(Scripts, UiScenario, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
