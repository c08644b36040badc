#include "engine/files/DiskFileStore.h"
#include "engine/files/MemoryFileStore.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class TempFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hanwall_files_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path Path(const char* name) const { return _folder / name; }
    static std::string Contents(const fs::path& path) { return engine::testing_support::ReadFile(path); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path _folder;
};

using DiskFileStoreTest = TempFolder;

TEST_F(DiskFileStoreTest, WritesAtomicallyAndKeepsThePreviousTextAsBak) {
    DiskFileStore store;
    const auto save = Path("save.json");
    store.WriteTextAtomic(save, "{\"v\":1}");
    EXPECT_EQ(Contents(save), "{\"v\":1}");
    EXPECT_EQ(Names(), (std::vector<std::string>{"save.json"}));

    store.WriteTextAtomic(save, "{\"v\":2,\"name\":\"玩家\"}");
    store.WriteTextAtomic(save, "");
    EXPECT_EQ(Contents(save), "");
    EXPECT_EQ(Contents(Path("save.json.bak")), "{\"v\":2,\"name\":\"玩家\"}");
    EXPECT_EQ(Names(), (std::vector<std::string>{"save.json", "save.json.bak"}));

    const ReadTextResult read = store.ReadText(save);
    ASSERT_TRUE(read.text);
    EXPECT_EQ(*read.text, "");
    EXPECT_FALSE(read.missing);
}

TEST_F(DiskFileStoreTest, AFailureAtAnyStepLeavesTheFileAsItWas) {
    for (WriteStep failing : {WriteStep::BeforeWrite, WriteStep::AfterWrite, WriteStep::BeforeRename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        const auto save = Path("save.json");
        DiskFileStore setup;
        setup.WriteTextAtomic(save, "old");
        DiskFileStore store([&](WriteStep step, const fs::path& path) {
            EXPECT_EQ(path, save);
            if (step == failing)
                throw FileError("injected");
        });
        EXPECT_THROW(store.WriteTextAtomic(save, "new"), FileError);
        EXPECT_EQ(Contents(save), "old");
        EXPECT_FALSE(fs::exists(Path("save.json.tmp")));
        fs::remove_all(save);
        fs::remove_all(Path("save.json.bak"));
    }
}

TEST_F(DiskFileStoreTest, OsErrorsNameThePathAndTheReason) {
    DiskFileStore store;
    const auto nowhere = Path("missing_folder") / "save.json";
    try {
        store.WriteTextAtomic(nowhere, "x");
        FAIL() << "expected a FileError";
    } catch (const FileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(nowhere.string()), std::string::npos) << message;
        EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
    }

    // A folder where the file should be: the rename fails and the folder is untouched.
    fs::create_directory(Path("taken"));
    EXPECT_THROW(store.WriteTextAtomic(Path("taken"), "x"), FileError);
    EXPECT_TRUE(fs::is_directory(Path("taken")));
    EXPECT_FALSE(fs::exists(Path("taken.tmp")));

    const ReadTextResult missing = store.ReadText(Path("none.json"));
    EXPECT_FALSE(missing.text);
    EXPECT_TRUE(missing.missing);
    EXPECT_NE(missing.error.find("none.json"), std::string::npos);

    const ReadTextResult unreadable = store.ReadText(Path("taken"));
    EXPECT_FALSE(unreadable.text);
    EXPECT_FALSE(unreadable.missing); // an error the caller must not mistake for a first start
    EXPECT_NE(unreadable.error.find("Is a directory"), std::string::npos) << unreadable.error;
}

TEST(MemoryFileStore, FailsWritesAtTheChosenStep) {
    MemoryFileStore store;
    store.WriteTextAtomic("save.json", "v1");
    store.WriteTextAtomic("save.json", "v2");
    EXPECT_EQ(store.Files().at("save.json.bak"), "v1");

    store.FailWritesAt(WriteStep::BeforeWrite);
    EXPECT_THROW(store.WriteTextAtomic("save.json", "v3"), FileError);
    EXPECT_EQ(store.Files().count("save.json.tmp"), 0u);
    store.FailWritesAt(WriteStep::BeforeRename);
    EXPECT_THROW(store.WriteTextAtomic("save.json", "v4"), FileError);
    EXPECT_EQ(store.Files().at("save.json.tmp"), "v4");
    EXPECT_EQ(*store.ReadText("save.json").text, "v2");
    EXPECT_EQ(store.Files().at("save.json.bak"), "v1");

    store.FailWritesAt(std::nullopt);
    store.WriteTextAtomic("save.json", "v5");
    EXPECT_EQ(store.Files().count("save.json.tmp"), 0u);
    EXPECT_EQ(store.WriteCount(), 3);

    store.FailReadsOf("save.json");
    const ReadTextResult read = store.ReadText("save.json");
    EXPECT_FALSE(read.text);
    EXPECT_FALSE(read.missing);
    EXPECT_TRUE(store.ReadText("other.json").missing);
}

TEST(ChildPath, AcceptsOnlyPlainFileNames) {
    EXPECT_EQ(ChildPath("/data", "save.json"), fs::path("/data/save.json"));
    EXPECT_EQ(ChildPath("/data", "user_12"), fs::path("/data/user_12"));
    const std::string_view bad[] = {"",    ".",    "..",   "../x",
                                    "a/b", "/etc", "a\\b", std::string_view("a\0b", 3)};
    for (std::string_view name : bad) {
        SCOPED_TRACE(std::string(name));
        EXPECT_THROW(ChildPath("/data", name), std::invalid_argument);
    }
}

} // namespace
} // namespace engine
