#include "engine/files/DataDir.h"

#include "engine/files/FileStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace engine {
namespace {

namespace fs = std::filesystem;

EnvironmentLookup Env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(std::string(name));
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

TEST(DataDir, PrecedenceIsOptionThenEnvironmentThenXdgThenHome) {
    struct Case {
        std::optional<std::string> option;
        std::map<std::string, std::string> env;
        const char* expected;
    };
    const std::map<std::string, std::string> all{
        {"HANWALL_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
    const Case cases[] = {
        {"/cli/dir", all, "/cli/dir"},
        {std::nullopt, all, "/env/dir"},
        {"", all, "/env/dir"},
        {std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/hanwall"},
        {std::nullopt, {{"HANWALL_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/hanwall"},
        {std::nullopt, {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.local/share/hanwall"},
        {std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/hanwall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ResolveDataDir(c.option, Env(c.env)), fs::path(c.expected));
    }
    EXPECT_THROW(ResolveDataDir(std::nullopt, Env({})), FileError);
}

TEST(DataDir, PrepareCreatesTheFolder) {
    std::string pattern = (fs::temp_directory_path() / "hanwall_data_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path dir = PrepareDataDir(std::nullopt, Env({{"XDG_DATA_HOME", (root / "a" / "b").string()}}));
    EXPECT_EQ(dir, root / "a" / "b" / "hanwall");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(PrepareDataDir(dir.string(), Env({})), dir); // an existing folder is fine

    std::ofstream(root / "file") << "x";
    EXPECT_THROW(PrepareDataDir((root / "file").string(), Env({})), FileError);
    fs::remove_all(root);
}

} // namespace
} // namespace engine
