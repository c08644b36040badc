/*
 * Exercises the logger's three outputs: captured lines in memory, formatted strings and a log
 * file. The level, the capture and the file are reached through static calls, so each test that
 * changes them also undoes the change, or later tests would inherit it. Formatting needs no such
 * care, as its tests only compare returned strings or expect a throw.
 */
#include "engine/log/Log.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

TEST(Log, CaptureRecordsExactTextsAtOrAboveTheMinimumLevel) {
    // Kept so that the level can be put back below, before the remaining tests run.
    const LogLevel previous = Log::MinLevel();
    auto capture = LogCapture::Start();
    Log::SetMinLevel(LogLevel::Info);
    Log::Debug("hidden");
    Log::Warning("城墙塌了！");
    Log::Exception("Update of Timer on 'Game'", std::make_exception_ptr(std::runtime_error("boom")));
    // An int carries no what(), so the logger has to fall back to a fixed text.
    Log::Exception("hook", std::make_exception_ptr(42));
    Log::Exception("start-up step LoadTables", std::invalid_argument("monsters.json: row 3"));
    Log::SetMinLevel(previous);
    capture->Stop();
    Log::Info("after stop");
    // One warning and three exceptions remain: the debug line is below Info, and the last Info
    // comes after Stop. The assertion also guards the indexing below.
    ASSERT_EQ(capture->Lines().size(), 4u);
    EXPECT_EQ(capture->Lines()[3].text, "start-up step LoadTables: monsters.json: row 3");
    EXPECT_EQ(capture->Lines()[0].text, "城墙塌了！");
    EXPECT_EQ(capture->Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(capture->Lines()[1].text, "Update of Timer on 'Game': boom");
    EXPECT_EQ(capture->Lines()[2].text, "hook: an exception that is not a std::exception");
    // Count matches part of a line's text, and exceptions are logged at Error level.
    EXPECT_EQ(capture->Count(LogLevel::Error, "boom"), 1);
}

TEST(LogFormat, PositionalArgumentsInTheInvariantForm) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // Floats print the shortest digits for their own type, so 0.1f gives 0.1 rather than the
    // longer digits of its double value, and 10.0f gives 10 without a fraction. Doubled braces
    // stand for literal ones.
    const Case cases[] = {
        {Log::Format("{0}:isBeginDrag={1}", "Up", true), "Up:isBeginDrag=True"},
        {Log::Format("{0}", false), "False"},
        {Log::Format("通过关卡{0}，获得宝箱id为{1}", 3, 1203), "通过关卡3，获得宝箱id为1203"},
        {Log::Format("{1}获得血量{0}", 12.5f, std::string("武将")), "武将获得血量12.5"},
        {Log::Format("倒计时开始={0}", 0.1f), "倒计时开始=0.1"},
        {Log::Format("{0} {1}", 1.0 / 3.0, 10.0f), "0.3333333333333333 10"},
        {Log::Format("{0}|{1}", std::numeric_limits<std::int64_t>::min(),
                     std::uint64_t{18446744073709551615u}),
         "-9223372036854775808|18446744073709551615"},
        {Log::Format("{0}{0}", std::string_view("ab")), "abab"},
        {Log::Format("{{0}} {0}", -1), "{0} -1"},
        {Log::Format("[DEBUG] {0} {1}\n", "a", "b"), "[DEBUG] a b\n"},
        {Log::Format("no placeholders"), "no placeholders"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(LogFormat, AMissingArgumentOrBrokenFormatThrows) {
    EXPECT_THROW(Log::Format("{0} {1}", "only one"), std::runtime_error);
    // Indexes start at 0, so two arguments serve only {0} and {1}.
    EXPECT_THROW(Log::Format("{2}", 1, 2), std::runtime_error);
    EXPECT_THROW(Log::Format("{0", 1), std::runtime_error);
    EXPECT_THROW(Log::Format("}", 1), std::runtime_error);
}

TEST(LogFile, WritesTimeLevelAndTextLines) {
    // The process id keeps parallel test runs apart, and the extra "nested" level makes EnableFile
    // create more than one missing folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("hanwall_log_" + std::to_string(::getpid())) / "nested";
    std::filesystem::remove_all(folder.parent_path());
    const auto path = Log::EnableFile(folder);
    Log::Warning("城墙塌了！");
    Log::Error("存档失败");
    Log::DisableFile();
    Log::Info("after the file is closed");

    const std::string content = testing_support::ReadFile(path);
    const std::regex lines(
        R"(\d\d:\d\d:\d\d\.\d{3} WARNING 城墙塌了！\n\d\d:\d\d:\d\d\.\d{3} ERROR 存档失败\n)");
    // The whole content has to match, so a line written after DisableFile would fail the test.
    EXPECT_TRUE(std::regex_match(content, lines)) << content;
    std::filesystem::remove_all(folder.parent_path());

    // Folders cannot be created under /proc, so opening the log must fail with an exception.
    EXPECT_THROW(Log::EnableFile("/proc/hanwall_cannot_exist"), std::runtime_error);
}

} // namespace
} // namespace engine
