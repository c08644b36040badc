#include "sdk/standin/StandinConfigFile.h"

#include "engine/files/DiskFileStore.h"
#include "engine/log/Log.h"
#include "sdk/StandinFixture.h"
#include "sdk/permissions/StandinPermissions.h"

#include <gtest/gtest.h>

namespace sdk::test {
namespace {

TEST(StandinConfigTest, AppliesEveryKnob) {
    StandinControl control;
    StandinSettings settings;
    const std::string problem = ApplyStandinConfig(R"({
        "localPlayerName": "长城守卫",
        "listOrder": "reversed",
        "clockBackSeconds": 3600,
        "emptyNextListing": true,
        "operations": {
            "CloudSave.Save": {"latency": 4, "failNth": [{"n": 2, "error": "quota"}]},
            "CloudSave.List": {"failEvery": "offline"},
            "CloudSave.Delete": {"neverComplete": true}
        }})",
                                                   control, settings);
    ASSERT_EQ(problem, "");
    EXPECT_EQ(settings.localPlayerName, "长城守卫");
    EXPECT_EQ(control.GetListOrder(), ListOrder::Reversed);
    EXPECT_EQ(control.ClockBackSeconds(), 3600);
    EXPECT_TRUE(control.TakeEmptyListing());
    EXPECT_EQ(control.Latency(ops::kCloudSave), 4);
    // Order matters: with "n" at 2 the first save begins without an error and the second gets
    // "quota", so another Begin for this operation above these lines would shift the result.
    EXPECT_FALSE(control.Begin(ops::kCloudSave, {}).error);
    EXPECT_EQ(control.Begin(ops::kCloudSave, {}).error, "quota");
    EXPECT_EQ(control.Begin(ops::kCloudList, {}).error, "offline");
    EXPECT_TRUE(control.Begin(ops::kCloudDelete, {}).hang);
}

TEST(StandinConfigTest, ABadFileChangesNothing) {
    // The last entry pairs a valid listOrder with a latency that is refused: the order must still
    // read Insertion afterwards, so nothing may be applied before the whole text has been checked.
    const char* bad[] = {
        "not json",
        "[]",
        R"({"latency": 3})",
        R"({"listOrder": "random"})",
        R"({"clockBackSeconds": -5})",
        R"({"localPlayerName": ""})",
        R"({"localPlayerName": "a\nb"})",
        R"({"operations": {"CloudSave.MakeRecord": {"latency": 2}}})",
        R"({"operations": {"CloudSave.Save": {"latency": 0}}})",
        R"({"operations": {"CloudSave.Save": {"latency": 2.5}}})",
        R"({"operations": {"CloudSave.Save": {"failNth": [{"n": 0, "error": "x"}]}}})",
        R"({"operations": {"CloudSave.Save": {"failNth": [{"n": 1}]}}})",
        R"({"operations": {"CloudSave.Save": {"failEvery": ""}}})",
        R"({"operations": {"CloudSave.Save": {"hang": true}}})",
        R"({"listOrder": "shuffled", "operations": {"CloudSave.Save": {"latency": 99999999}}})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Fresh objects for each text, so a value left behind by one cannot make the next pass or
        // fail.
        StandinControl control;
        StandinSettings settings;
        EXPECT_NE(ApplyStandinConfig(text, control, settings), "");
        EXPECT_EQ(control.GetListOrder(), ListOrder::Insertion);
        EXPECT_EQ(control.Latency(ops::kCloudSave), 1);
        EXPECT_EQ(settings.localPlayerName, kDefaultLocalPlayerName);
    }
    StandinControl control;
    StandinSettings settings;
    EXPECT_NE(ApplyStandinConfig(std::string(kMaxConfigBytes + 1, ' '), control, settings), "");
}

TEST(StandinConfigTest, TheFileInTheStandinFolderIsOptional) {
    TempFolder data;
    engine::Engine engine;
    engine::ManualClock clock{At(5, 10)};
    engine::Random random{1};
    StandinContext context(engine.GetDispatcher(), clock, random, data.Path());
    // A missing file counts as success, with the same empty answer as a file that was applied.
    EXPECT_EQ(LoadStandinConfig(context), "");

    engine::DiskFileStore().WriteTextAtomic(context.Folder() / "standin.json",
                                            R"({"localPlayerName": "守城人"})");
    EXPECT_EQ(LoadStandinConfig(context), "");
    EXPECT_EQ(context.Settings().localPlayerName, "守城人");

    // Started before the bad load so that its error line is counted; listOrder is a number in that
    // file, not a string.
    auto capture = engine::LogCapture::Start();
    engine::DiskFileStore().WriteTextAtomic(context.Folder() / "standin.json", R"({"listOrder": 1})");
    EXPECT_NE(LoadStandinConfig(context), "");
    EXPECT_EQ(capture->Count(engine::LogLevel::Error, "standin.json ignored"), 1);
    // The name from the earlier good load survives the refused file.
    EXPECT_EQ(context.Settings().localPlayerName, "守城人");
}

TEST(StandinPermissionsTest, AlwaysGrantedAndRecorded) {
    StandinControl control;
    StandinPermissions permissions(control);
    EXPECT_TRUE(permissions.IsGranted("android.permission.READ_EXTERNAL_STORAGE"));
    permissions.Request("android.permission.WRITE_EXTERNAL_STORAGE");
    // ASSERT ends the test here when a call is missing, before the indexing below reads past the
    // end.
    ASSERT_EQ(control.Calls().size(), 2u);
    EXPECT_EQ(control.Calls()[0].ToText(), "Permissions.IsGranted android.permission.READ_EXTERNAL_STORAGE");
    EXPECT_EQ(control.Calls()[1].ToText(), "Permissions.Request android.permission.WRITE_EXTERNAL_STORAGE");
}

} // namespace
} // namespace sdk::test
