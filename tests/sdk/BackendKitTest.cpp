#include "sdk/backend/StandinBackendKit.h"

#include "engine/files/DiskFileStore.h"
#include "sdk/StandinFixture.h"
#include "sdk/standin/KitError.h"

#include <gtest/gtest.h>

namespace sdk::test {
namespace {

// Member order matters: the context is built from the engine's dispatcher, the clock, the random
// service and the folder path, so it is declared after them and destroyed before them.
class BackendKitTest : public ::testing::Test {
protected:
    TempFolder data;
    engine::Engine engine;
    engine::ManualClock clock{At(5, 10), 8 * 3600};
    engine::Random random{3};
    StandinContext context{engine.GetDispatcher(), clock, random, data.Path()};
};

TEST_F(BackendKitTest, ObjectIdIsLocalPlusTwentyFourHexDigitsOfTheUnionIdsSha1) {
    // SHA-1("abc") = a9993e364706816aba3e25717850c26c9cd0d89d
    EXPECT_EQ(StandinBackendKit::ObjectIdFor("abc"), "local-a9993e364706816aba3e2571");
    // The input is hashed, not copied, so path characters in a union id cannot reach the object
    // id.
    EXPECT_TRUE(IsSafeObjectId(StandinBackendKit::ObjectIdFor("../../etc/passwd")));
    const BackendUser user = StandinBackendKit::MakeUser("abc", "玩家");
    EXPECT_EQ(user.Attribute("nickname"), "玩家");
    EXPECT_EQ(user.Attribute("missing"), "");
    EXPECT_EQ(user.ToText(), "BackendUser(objectId=local-a9993e364706816aba3e2571, nickname=玩家)");
}

TEST_F(BackendKitTest, TheLocalUserIsTheSameInEveryRunOfTheDataFolder) {
    StandinBackendKit backend(context);
    EXPECT_FALSE(backend.CurrentUser());
    const BackendUser first = backend.BindLocalUser();
    EXPECT_EQ(backend.CurrentUser()->objectId, first.objectId);
    EXPECT_EQ(first.Attribute("nickname"), "本地玩家");
    EXPECT_TRUE(first.objectId.starts_with("local-"));
    // "local-" is 6 characters and the shortened hash is 24, which makes 30.
    EXPECT_EQ(first.objectId.size(), 30u);

    // A new seed over the same folder stands for a second run. The id must come from the stored
    // account and not from the random service, while the nickname follows the options of the new
    // run.
    engine::Random otherSeed(99);
    StandinContext nextRun(engine.GetDispatcher(), clock, otherSeed, data.Path(),
                           {.localPlayerName = "长城守卫"});
    StandinBackendKit again(nextRun);
    const BackendUser second = again.BindLocalUser();
    EXPECT_EQ(second.objectId, first.objectId);
    EXPECT_EQ(second.Attribute("nickname"), "长城守卫");

    TempFolder otherFolder;
    StandinContext elsewhere(engine.GetDispatcher(), clock, otherSeed, otherFolder.Path());
    EXPECT_NE(StandinBackendKit(elsewhere).BindLocalUser().objectId, first.objectId);
}

TEST_F(BackendKitTest, MakingTheLocalAccountLeavesTheGamesRandomStreamAlone) {
    engine::Random game(11);
    // Mirrors the game's generator and forks it once, as the context does. The next numbers agree
    // only if account creation draws from the fork. The folder has to be new, or an existing
    // account would be read and nothing drawn.
    engine::Random expected(11);
    (void)expected.Fork(); // the stand-in's one draw, at construction
    TempFolder firstRun;
    StandinContext fresh(engine.GetDispatcher(), clock, game, firstRun.Path());
    StandinBackendKit(fresh).BindLocalUser(); // draws the account's GUIDs
    EXPECT_EQ(game.NextU64(), expected.NextU64());
}

TEST_F(BackendKitTest, ABrokenLocalAccountFileIsReportedAndKept) {
    const auto path = context.Folder() / "local-account.json";
    // Covers text that is no JSON, JSON of the wrong top-level type, an object refused although
    // both ids are strings, and a unionid that is a number.
    const char* broken[] = {"not json", "[]", R"({"openid":"x","unionid":"y"})", R"({"unionid":1})"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        engine::DiskFileStore().WriteTextAtomic(path, text);
        StandinBackendKit backend(context);
        EXPECT_THROW(backend.BindLocalUser(), KitError);
        EXPECT_FALSE(backend.CurrentUser());
        // Reading the file back after the throw shows that the kit did not replace the damaged
        // account with a new one.
        EXPECT_EQ(*engine::DiskFileStore().ReadText(path).text, text);
    }
}

TEST_F(BackendKitTest, InitAndBindingLogThroughTheHookAndRecordNoSettings) {
    StandinBackendKit backend(context);
    std::vector<std::pair<KitLogLevel, std::string>> lines;
    backend.SetLogHook([&](KitLogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    backend.Init(
        {.clientId = "client-7", .clientToken = "token-secret", .serverUrl = "https://x", .region = "cn"});
    backend.BindUser(StandinBackendKit::MakeUser("u", "n"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, KitLogLevel::Debug);
    EXPECT_EQ(lines[1].first, KitLogLevel::Debug);
    // The settings given to Init must stay out of the call record, so both the token and the
    // client id are searched for in every recorded call.
    for (const auto& call : context.Control().Calls()) {
        EXPECT_EQ(call.ToText().find("token-secret"), std::string::npos);
        EXPECT_EQ(call.ToText().find("client-7"), std::string::npos);
    }
    EXPECT_EQ(context.Control().CallOps(), (std::vector<std::string>{"Backend.Init", "Backend.BindUser"}));
}

TEST_F(BackendKitTest, UnsafeObjectIdsAreRefused) {
    StandinBackendKit backend(context);
    // An empty id, a parent path, a slash, a space and a percent escape are refused before
    // binding, so no user is left bound afterwards.
    for (const char* id : {"", "../x", "a/b", "a b", "a%2F"}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(backend.BindUser(BackendUser{id, {}}), std::invalid_argument);
    }
    EXPECT_FALSE(backend.CurrentUser());
}

} // namespace
} // namespace sdk::test
