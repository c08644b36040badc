#include "platform/anti/AntiAddictionManager.h"

#include "engine/base/Engine.h"
#include "engine/log/Log.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "sdk/account/StandinAccountKit.h"
#include "sdk/compliance/StandinComplianceKit.h"
#include "sdk/standin/StandinContext.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::testing_support::TempFolder;

// The manager on the stand-in's compliance and account kits; scene loads and notices journalled.
class AntiAddictionTest : public ::testing::Test {
protected:
    void Subscribe() {
        subscription = manager.Notice().Subscribe([this](bool passed, std::string text) {
            journal.push_back(std::string(passed ? "pass " : "fail ") + text);
        });
    }

    TempFolder data;
    engine::Engine engine;
    engine::ManualClock clock{{.year = 2026, .month = 3, .day = 5}, 0};
    engine::Random random{4};
    sdk::StandinContext context{engine.GetDispatcher(), clock, random, data.Path()};
    sdk::StandinComplianceKit compliance{context};
    sdk::StandinAccountKit account{context};
    std::vector<std::string> journal;
    engine::Subscription subscription;
    AntiAddictionManager manager{AntiAddictionManager::Services{
        .kit = compliance,
        .account = account,
        .clientId = "abcdefghij01234567",
        .loadScene = [this](const std::string& name) { journal.push_back("load " + name); }}};
};

struct CodeCase {
    const char* name;
    int code;
    int listeners;
    std::vector<std::string> journal;
    int showLines;
    const char* line;
    bool logout;
};

class ComplianceTable : public AntiAddictionTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ComplianceTable, EachCodeTakesItsReaction) {
    const CodeCase& c = GetParam();
    manager.Init();
    Subscribe();
    for (int i = 0; i < c.listeners; ++i)
        manager.RegisterListener([this, i](int type) {
            journal.push_back("listener" + std::to_string(i) + " " + std::to_string(type));
        });
    account.EnsureCachedToken();
    auto log = engine::LogCapture::Start();
    compliance.Inject(c.code, "abc");
    engine.RunFrames(2);
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "show anit ui"), c.showLines);
    if (*c.line) {
        EXPECT_EQ(log->Count(engine::LogLevel::Info, c.line), 1);
    }
    EXPECT_EQ(std::filesystem::exists(account.TokenFile()), !c.logout);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ComplianceTable,
    ::testing::Values(
        CodeCase{"pass", 500, 1, {"pass 防沉迷通过！"}, 0, "开始游戏", false},
        CodeCase{"left", 1000, 1, {"load Login", "fail abc 1000！"}, 0, "", true},
        CodeCase{"switch", 1001, 1, {"load Login", "fail abc 1001！"}, 0, "", true},
        CodeCase{"real_name_closed", 9002, 1, {"load Login", "fail abc 9002！"}, 0, "", true},
        CodeCase{"age_no_listener", 1100, 0, {"fail abc 1100！"}, 0, "", false},
        CodeCase{
            "age_two_listeners", 1100, 2, {"listener0 1", "listener1 1", "fail abc 1100！"}, 2, "", false},
        CodeCase{"network", 1200, 1, {"listener0 2", "fail abc 1200！"}, 0, "", false},
        CodeCase{"period", 1030, 1, {"fail abc 1030！"}, 0, "其他可选回调", false},
        CodeCase{"limit", 1050, 1, {"fail abc 1050！"}, 0, "其他可选回调", false},
        CodeCase{"other", 42, 1, {"fail abc 42！"}, 0, "其他可选回调", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AntiAddictionTest, NoSubscriberASecondInitAThrowingListenerAndRemovalByToken) {
    manager.Init();
    manager.Init();
    EXPECT_EQ(context.Control().CallOps(), std::vector<std::string>{"Compliance.Init"});
    EXPECT_EQ(context.Control().Calls()[0].args,
              "gameId=abcdefghij01234567 showSwitchAccount=true useAgeRange=false");
    // Nobody subscribed: the reaction still runs.
    compliance.Inject(1001, "x");
    engine.RunFrames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"load Login"});

    journal.clear();
    Subscribe();
    const auto first = manager.RegisterListener([](int) { throw std::runtime_error("broken listener"); });
    manager.RegisterListener([this](int) { journal.push_back("second"); });
    auto log = engine::LogCapture::Start();
    compliance.Inject(1200, "x");
    engine.RunFrames(2);
    EXPECT_TRUE(journal.empty()); // the rest and the notice are stopped
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "broken listener"), 1);

    manager.UnRegisterListener(first);
    EXPECT_EQ(manager.ListenerCount(), 1);
    compliance.Inject(1200, "x");
    engine.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "fail x 1200！"}));
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "移除监听"), 1);
}

TEST_F(AntiAddictionTest, StartAnswersTheConfiguredResultAfterTheLatency) {
    manager.Init();
    Subscribe();
    context.Control().SetComplianceResult(1050, "limit");
    manager.StartAntiAddiction("union");
    EXPECT_TRUE(journal.empty());
    engine.RunFrames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"fail limit 1050！"});
}

} // namespace
