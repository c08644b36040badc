// The shipped screen templates: a broken copy stops the game where its error belongs, naming what broke.
#include "core/game/Game.h"
#include "engine/base/Engine.h"
#include "engine/log/Log.h"
#include "support/Files.h"
#include "support/GameRun.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::testing_support::GameRun;
using engine::testing_support::TempFolder;

// A copy of the shipped data/ with one text replaced in one screen template.
fs::path BrokenCopy(const fs::path& folder, const std::string& screen, const std::string& from,
                    const std::string& to) {
    const fs::path root = folder / "data";
    // A recursive copy without an overwrite option fails on files that already exist, so each call
    // needs an empty folder. The callers create a new TempFolder for each broken copy.
    fs::copy(engine::testing_support::SourceDir() / "data", root, fs::copy_options::recursive);
    const fs::path file = root / "templates" / "ui" / (screen + ".json");
    std::string text = engine::testing_support::ReadFile(file);
    const auto at = text.find(from);
    // When the text is not found, this check names it and the replace below throws
    // std::out_of_range, so no test goes on with an unbroken copy.
    EXPECT_NE(at, std::string::npos) << from;
    // Changes the first occurrence only.
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return root;
}

TEST(ScreenTemplates, AMissingChildOrAWrongControlStopsStartUpAtStepSixWithTheViewsMessage) {
    // The first case renames a child that the view looks up. The second turns a Text into an
    // Image, so the child is found but its component does not fit.
    const struct {
        const char* screen;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"page_tips", "\"name\": \"img_tips\"", "\"name\": \"img_tip\"",
         "Game start-up stopped at step 6 UIManager.Init: View.page_tips 找不到物件名：img_tips"},
        {"page_networkRequest", "{\"kind\": \"Text\", \"params\": {\"text\": \"\", \"fontSize\": 44, ",
         "{\"kind\": \"Image\", \"params\": {",
         "Game start-up stopped at step 6 UIManager.Init: 物件与Text不匹配, 请确保控件存在."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        TempFolder folder;
        GameRun run(folder.Path(), 7);
        run.dataRoot = BrokenCopy(folder.Path(), c.screen, c.from, c.to);
        // Capturing begins before Start, so errors from the very beginning are counted too.
        auto log = engine::LogCapture::Start();
        run.Start();
        run.engine.RunFrames(3);
        EXPECT_EQ(log->Count(engine::LogLevel::Error, c.message), 1);
        EXPECT_FALSE(Game::Instance().StartUpDone());
    }
}

TEST(ScreenTemplates, ATemplateThatDoesNotLoadStopsTheSceneBuildNamingTheFile) {
    TempFolder folder;
    GameRun run(folder.Path(), 7);
    run.dataRoot = BrokenCopy(folder.Path(), "page_tips", "\"kind\": \"Text\"", "\"kind\": \"Txt\"");
    auto log = engine::LogCapture::Start();
    run.Start();
    // The position 16:22 follows the layout of the shipped page_tips.json, so moving its first
    // Text component means changing this text as well.
    EXPECT_EQ(
        log->Count(engine::LogLevel::Error,
                   "Building scene 'Game': " + (run.dataRoot / "templates/ui/page_tips.json").string() +
                       ":16:22: page_tips/img_tips/text_tips components[1] (Txt): unknown component kind"),
        1);
    // The scene build fails before a Game exists, hence TryInstance. In the test above the Game is
    // there and has merely not finished its start-up.
    EXPECT_EQ(Game::TryInstance(), nullptr);
}

} // namespace
