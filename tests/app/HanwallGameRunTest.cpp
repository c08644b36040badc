// Two headless runs of the built hanwall executable on one data folder: the first makes a new player and
// stores it, the second loads it. Skipped when the executable is not beside this test binary.
#include "app/RunHanwall.h"
#include "engine/util/NumberText.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    return engine::testing_support::ReadFile(file);
}

// Runs the executable headless with its output discarded; returns the exit code.
int RunHeadless(const fs::path& exe, const fs::path& data, int frames) {
    // With the output discarded, the tests have to judge a run by its exit code and by the files
    // it leaves in the data folder.
    return app_test::RunProcess(
        exe, {"--headless", "--frames", engine::FormatInt(frames), "--data-dir", data.string()}, "/dev/null",
        app_test::EnvironmentWithoutDisplay());
}

// Filled by position in CloudRecords(), so the fields must keep the order of the columns in its
// SELECT.
struct StoredRecord {
    std::string user;
    std::string summary;
    std::string gameFile;
};

// The stand-in's cloud records, read straight from its database.
std::vector<StoredRecord> CloudRecords(const fs::path& database) {
    // A failure to open or prepare is reported without stopping the test and gives an empty list;
    // the caller's check of the size then stops it.
    std::vector<StoredRecord> records;
    sqlite3* db = nullptr;
    // Opened read-only and without the create flag, so a missing database is an error here and not
    // a new empty file.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << database << ": " << sqlite3_errmsg(db);
        // SQLite can hand back a connection even when the open fails. It still has to be closed,
        // and only after its message has been read.
        sqlite3_close(db);
        return records;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT user, summary, game_file FROM records ORDER BY seq", -1, &statement,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto text = [&](int column) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
                // An empty or NULL column gives a null pointer, which std::string must not
                // receive; its byte count is 0 then. The explicit length also keeps any zero bytes
                // inside the value.
                return std::string(bytes ? bytes : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
            };
            records.push_back({text(0), text(1), text(2)});
        }
    } else {
        ADD_FAILURE() << sqlite3_errmsg(db);
    }
    // Finalized before the close, which SQLite refuses while a statement is open. A null statement
    // from a failed prepare is accepted.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return records;
}

TEST(HanwallGameRun, AnEmptyFolderGetsANewPlayerWithOneCloudRecordAndTheSecondRunLoadsIt) {
    const fs::path exe = app_test::HanwallBesideTests();
    if (exe.empty() || !fs::exists(exe))
        GTEST_SKIP() << "the hanwall executable is not beside the test binary";
    const fs::path data = fs::temp_directory_path() / ("hanwall-game-run-" + engine::FormatInt(::getpid()));
    // A save left by an earlier process with the same id would turn the first run into a load.
    fs::remove_all(data);

    ASSERT_EQ(RunHeadless(exe, data, 120), 0) << ReadFile(data / "hanwall.log");
    const std::string save = ReadFile(data / "save.json");
    EXPECT_NE(save.find("\"yuanBao\":8000"), std::string::npos) << save;
    auto records = CloudRecords(data / "standin" / "cloud.sqlite3");
    // Fatal, because records[0] is read next.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].gameFile, save);
    EXPECT_EQ(records[0].summary, "本地玩家");

    ASSERT_EQ(RunHeadless(exe, data, 120), 0);
    const std::string log = ReadFile(data / "hanwall.log");
    // The two positions differ as soon as the line occurs more than once.
    EXPECT_EQ(log.find("当前用户没有 存档！"), log.rfind("当前用户没有 存档！"))
        << "only the first run made a player";
    EXPECT_NE(log.find("下拉存档成功！"), std::string::npos) << log;
    // Compared byte for byte: loading must neither rewrite the save with other content nor add a
    // second cloud record.
    EXPECT_EQ(ReadFile(data / "save.json"), save);
    records = CloudRecords(data / "standin" / "cloud.sqlite3");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].gameFile, save);
    EXPECT_EQ(log.find(" ERROR "), std::string::npos) << log;
    // The error_code overload keeps a failed clean-up from throwing and failing a test that has
    // passed.
    std::error_code ignored;
    fs::remove_all(data, ignored);
}

} // namespace
