/*
 * Checks how platform settings are loaded from a committed JSON file and an optional second file
 * that overrides it. The tests either load the committed file as it is, break one key of a copy,
 * or lay a small local file over it, and then look at the resulting settings or the error. Files
 * are written to a temporary folder, so the committed one is only read.
 */
#include "platform/settings/PlatformSettings.h"

#include "engine/json/Json.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using engine::testing_support::TempFolder;

const std::filesystem::path kCommitted = engine::testing_support::SourceDir() / "data/platform.json";

// Parses the file anew on each call, so a case can edit its copy without touching the next case's.
engine::json::Value Committed() {
    std::ifstream in(kCommitted);
    return engine::json::Value::parse(in);
}

// The unnamed stream is closed at the end of the statement, so the text is on disk before a loader
// opens the file. Opening it this way also replaces earlier content.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(PlatformSettings, TheCommittedFileHoldsPlaceholdersThatPassAndStayOnTheMachine) {
    const PlatformSettings s = LoadPlatformSettings(kCommitted, {});
    EXPECT_EQ(s.adMediaName, "铁壁群英");
    EXPECT_EQ(s.giftCodeUrl, "standin://giftcode");
    EXPECT_TRUE(s.privacyUrl.starts_with("http://127.0.0.1"));
    EXPECT_TRUE(s.chatGroupUrl.starts_with("http://127.0.0.1"));
}

TEST(PlatformSettings, BadOrMissingValuesNameTheKeyAndTheFileButNeverTheValue) {
    struct Case {
        const char* key;
        const char* value; // null: the key is removed
    };
    const Case cases[] = {
        {"clientId", "ABCDEFGHIJ01234567"},
        {"clientId", "abc"},
        {"clientToken", "short"},
        {"serverUrl", "http://backend.invalid"},
        {"serverUrl", "file:///etc/passwd"},
        {"region", ""},
        {"backendProvider", "a b"},
        {"privacyUrl", "javascript:alert(1)"},
        {"adMediaId", "12345x7"},
        {"adMediaKey", "tooShortKey"},
        {"adSpaceId", "123"},
        {"adRewardName", "   "},
        {"giftCodeUrl", "https://gifts.example"},
        {"giftCodeUrl", "http://10.0.0.1/x"},
        {"giftCodeUrl", "http://127.0.0.1.evil"},
        {"giftCodeUrl", "standin://cloud"},
        {"clientId", nullptr},
        {"giftCodeUrl", nullptr},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.value ? c.value : "(missing)"));
        engine::json::Value doc = Committed();
        if (c.value)
            doc[c.key] = c.value;
        else
            doc.erase(c.key);
        const auto file = folder.Path() / "platform.json";
        Write(file, doc.dump());
        try {
            // ADD_FAILURE below does not end the test, so the remaining cases still run when a bad
            // value is accepted.
            LoadPlatformSettings(file, {});
            ADD_FAILURE() << "accepted";
        } catch (const PlatformSettingsError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            EXPECT_NE(what.find(std::string("\"") + c.key + "\""), std::string::npos) << what;
            // A removed key has no value to look for, and an empty string would be found at
            // position 0 of any message, so both skip the check.
            if (c.value && *c.value) {
                EXPECT_EQ(what.find(c.value), std::string::npos) << what;
            }
        }
    }
}

TEST(PlatformSettings, TheDataFolderFileOverridesKeyByKeyAndIsCheckedToo) {
    TempFolder folder;
    const auto local = folder.Path() / "platform.json";
    Write(local, R"({"clientId":"realclientid000001","giftCodeUrl":"http://127.0.0.1:8080"})");
    const PlatformSettings s = LoadPlatformSettings(kCommitted, local);
    EXPECT_EQ(s.clientId, "realclientid000001");
    EXPECT_EQ(s.giftCodeUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(s.adMediaName, "铁壁群英"); // the rest stays committed

    // This replaces the whole local file, so the overrides above are gone and the unknown key
    // alone causes the error.
    Write(local, R"({"unknownKey":"x"})");
    EXPECT_THROW(LoadPlatformSettings(kCommitted, local), PlatformSettingsError);
    // The key is known and the value has digits only, but it is a JSON number where the other
    // settings are strings.
    Write(local, R"({"adSpaceId":1234567})");
    EXPECT_THROW(LoadPlatformSettings(kCommitted, local), PlatformSettingsError);
}

} // namespace
