// Every script of tests/scenario/ui/ played on the real game as a player would: a fresh data folder, the
// manual clock, the header's seed and stand-in settings. A script error or an error line in the log fails it,
// except a line containing the header's "# log-error <text>" (an error the scenario itself brings about).
// "# config <key> <value>" lines play the script on a copy of data/ with those Config values.
#include "app/GameScriptVerbs.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/log/Log.h"
#include "support/Files.h"
#include "support/GameRun.h"
#include "support/ScriptHeaders.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

using engine::testing_support::DataWithConfig;
using engine::testing_support::Header;
using engine::testing_support::Headers;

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
