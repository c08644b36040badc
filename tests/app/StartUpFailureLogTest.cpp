/*
 * Feeds failure texts to LogStartUpFailure and compares the error lines it logs. For a text headed
 * by an error count, the second and later entries are logged first and the first entry comes last,
 * with the number of the others; any other text gives a single line.
 */
#include "app/StartUpWatch.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StartUpFailureLog, OneLineNamesTheFileAndTheKeyAndTheOtherErrorsComeBeforeIt) {
    struct Case {
        const char* name;
        std::string failure;
        std::string line;                // the one "Start-up failed:" line
        std::vector<std::string> before; // the other errors' lines, in order
    };
    // In the list of three, the closing line break adds no fourth entry: B and C are logged, then
    // A with "2 more".
    const Case cases[] = {
        {"one error of a list",
         "the design data has 1 error(s):\nConfig.json: StoryTimesReset: must be at least 0, found -5",
         "Start-up failed: Config.json: StoryTimesReset: must be at least 0, found -5",
         {}},
        {"three errors of a list",
         "the design data has 3 error(s):\nA.json: x: bad\nB.json: y: bad\nC.json: z: bad\n",
         "Start-up failed: A.json: x: bad (and 2 more, listed above)",
         {"Start-up check: B.json: y: bad", "Start-up check: C.json: z: bad"}},
        {"a plain failure",
         "another hanwall is using /tmp/d",
         "Start-up failed: another hanwall is using /tmp/d",
         {}},
        // Not a list: its line breaks and control bytes are escaped, so it stays one line.
        {"a failure of several lines",
         "scene.json: Grid.x: bad\nmore\x01",
         "Start-up failed: scene.json: Grid.x: bad",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = engine::LogCapture::Start();
        LogStartUpFailure(c.failure);
        std::vector<std::string> lines;
        for (const auto& line : log->Lines())
            if (line.level == engine::LogLevel::Error)
                lines.push_back(line.text);
        // Stops the case here on a wrong count, since the indexing and back() below rely on it;
        // three errors give 2 + 1 lines.
        ASSERT_EQ(lines.size(), c.before.size() + 1);
        for (std::size_t i = 0; i < c.before.size(); ++i)
            EXPECT_EQ(lines[i], c.before[i]);
        // A prefix test: rfind from position 0 matches only at the start, so the escaped rest of
        // the last case need not be spelled out.
        EXPECT_EQ(lines.back().rfind(c.line, 0), 0u) << lines.back();
        EXPECT_EQ(lines.back().find('\n'), std::string::npos);
    }
}

} // namespace
