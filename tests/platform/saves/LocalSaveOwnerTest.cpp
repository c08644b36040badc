#include "platform/saves/LocalSaveOwner.h"

#include "engine/files/MemoryFileStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(LocalSaveOwner, ReadsWhatItWritesAndAnOlderGamesIdAlone) {
    engine::LocalDateTime day{2026, 3, 4, 17, 25, 9, 120, 3};
    const LocalSaveOwner owner = LocalSaveOwner::Parse(LocalSaveOwner::Format("user-1", day));
    EXPECT_EQ(owner.account, "user-1");
    ASSERT_TRUE(owner.savedOn);
    EXPECT_EQ(*owner.savedOn, engine::DateOnly(day));

    struct Case {
        const char* text;
        const char* account;
        bool dated;
    };
    const Case cases[] = {
        {"user-1", "user-1", false},                        // an older game's file: the id alone
        {"user-1\n", "user-1", false},                      // no date line
        {"user-1\n2026-02-30 00:00:00\n", "user-1", false}, // a day that does not exist
        {"user-1\n2026-3-4 00:00:00\n", "user-1", false},   // not the written form
        {"user-1\nyesterday\n", "user-1", false},           // not a date
        {"", "", false},                                    // empty
        {"user-1\n2024-02-29 00:00:00", "user-1", true},    // a leap day, no final newline
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LocalSaveOwner read = LocalSaveOwner::Parse(c.text);
        EXPECT_EQ(read.account, c.account);
        EXPECT_EQ(read.savedOn.has_value(), c.dated);
    }
    // The weekly check reads the weekday of the date read back.
    EXPECT_EQ(LocalSaveOwner::Parse("u\n2024-02-29 00:00:00").savedOn->weekday, 4);
}

TEST(LocalSaveOwner, ASaveKeptAsideNeverGoesOverAnotherFile) {
    engine::MemoryFileStore files;
    const std::filesystem::path save = "/data/save.json";
    std::string error;

    EXPECT_EQ(KeepLocalSaveAside(files, save, "account-a", "P:1", error),
              std::filesystem::path("/data/save.json.account-a"));
    // The same text again (a start that failed before): the copy already there is the copy.
    EXPECT_EQ(KeepLocalSaveAside(files, save, "account-a", "P:1", error),
              std::filesystem::path("/data/save.json.account-a"));
    // Another text of the same account: a name of its own; the first copy stays whole.
    EXPECT_EQ(KeepLocalSaveAside(files, save, "account-a", "P:2", error),
              std::filesystem::path("/data/save.json.account-a.2"));
    EXPECT_EQ(files.Files().at("/data/save.json.account-a"), "P:1");
    EXPECT_EQ(files.Files().at("/data/save.json.account-a.2"), "P:2");

    // A label from a file (the owner id) never names another folder or a hidden file.
    EXPECT_EQ(KeepLocalSaveAside(files, save, "account-../../etc/x", "P:3", error),
              std::filesystem::path("/data/save.json.account-etcx"));
    EXPECT_EQ(KeepLocalSaveAside(files, save, "/..", "P:4", error),
              std::filesystem::path("/data/save.json.unknown"));
}

TEST(LocalSaveOwner, AFailedCopyIsReportedWithItsReason) {
    engine::MemoryFileStore files;
    files.FailWritesAt(engine::WriteStep::BeforeWrite);
    std::string error;
    EXPECT_FALSE(KeepLocalSaveAside(files, "/data/save.json", "broken", "P:1", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
