/*
 * Exercises the static side of Game: accessors, controllers, mode changes, events and logout all
 * go through one recorded instance. Without RecordInstance the listed accessors throw
 * GameRootError, as Instance does once the root is destroyed, while TryInstance answers nullptr.
 * An accessor whose own target is unset or destroyed throws the same error. The logout test builds
 * its own Game with a failing wiring in place of the fixture's recorder.
 */
#include "core/game/GameRootFixture.h"

#include "core/container/IController.h"
#include "core/events/GameEvents.h"
#include "engine/log/Log.h"

#include <functional>

namespace gamecore_test {
namespace {

// Empty and never registered; its class name appears in the expected log and error texts, so
// renaming it means changing them.
class MainController final : public AOT::Core::IController {};

using GameTest = GameRootFixture;

TEST_F(GameTest, EveryAccessorBeforeTheInstanceExistsLogsAndThrows) {
    ASSERT_EQ(Game::TryInstance(), nullptr);
    const std::pair<const char*, std::function<void()>> accessors[] = {
        {"instance", [] { Game::Instance(); }},
        {"Config", [] { Game::Config(); }},
        {"ConfigSO", [] { Game::ConfigSO(); }},
        {"DataTable", [] { Game::DataTable(); }},
        {"Resource", [] { Game::Resource(); }},
        {"Timer", [] { Game::Timer(); }},
        {"StageHandler", [] { Game::StageHandler(); }},
        {"World", [] { Game::World(); }},
        {"Mode", [] { Game::Mode(); }},
        {"SendEvent", [] { Game::SendEvent(GameEvents::Stage_Start); }},
        {"RegEvent",
         [] { (void)Game::RegEvent(GameEvents::Stage_Start, [](const AOT::Utls::ObjectBag&) {}); }},
    };
    for (const auto& [name, call] : accessors) {
        SCOPED_TRACE(name);
        // A new capture for each accessor makes the count of 1 mean one log line from this call,
        // not a sum. All of them log Game.instance, since the missing instance is what stops them.
        auto log = engine::LogCapture::Start();
        EXPECT_THROW(call(), GameRootError);
        EXPECT_EQ(log->Count(engine::LogLevel::Error, "Game.instance"), 1);
    }
}

TEST_F(GameTest, GetControllerBeforeTheInstanceLogsTheControllerTextThenAfterRegistrationFindsTheSameOne) {
    {
        auto log = engine::LogCapture::Start();
        EXPECT_THROW(Game::GetController<MainController>(), GameRootError);
        EXPECT_EQ(log->Count(engine::LogLevel::Error, "找不到控制器MainController"), 1);
    }
    // From here an instance exists, so the failure changes: the unregistered type gives
    // NotImplementedError with its name, no longer GameRootError.
    game->RecordInstance();
    try {
        Game::GetController<MainController>();
        ADD_FAILURE() << "an unregistered controller was found";
    } catch (const AOT::Core::NotImplementedError& error) {
        EXPECT_STREQ(error.what(), "MainController hasn't register!");
    }
}

TEST_F(GameTest, AnAccessorWhoseTargetIsNotSetOrDestroyedNamesItselfAndThrows) {
    game->RecordInstance();
    auto log = engine::LogCapture::Start();
    EXPECT_THROW(Game::GreatWall(), GameRootError);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Game.GreatWall"), 1);
    EXPECT_THROW(Game::SkipChestCounter(), GameRootError);

    engine::GameObject& marker = engine.ActiveScene().Create("SkillTarget");
    game->skillTarget = &marker;
    EXPECT_EQ(&Game::SkillTarget(), &marker);
    // No frame runs between Destroy and the next call, so a target counts as gone as soon as it's
    // destroyed.
    marker.Destroy();
    EXPECT_THROW(Game::SkillTarget(), GameRootError);
}

TEST_F(GameTest, SetGameModeSendsTheModeOnEveryCallAlsoWhenItDoesNotChange) {
    game->RecordInstance();
    Listen({GameEvents::GameMode_Change});
    Game::SetGameMode(GameModes::Prepare);
    Game::SetGameMode(GameModes::Prepare);
    Game::SetGameMode(GameModes::Playing);
    Game::SetGameMode(GameModes::Finish);
    // The payload is the mode's number: Prepare 2, Playing 0, Finish 1. Four calls give four
    // entries, the repeated Prepare included, so a listener must cope with being told the same
    // mode twice.
    EXPECT_EQ(*journal, (std::vector<std::string>{"GameMode_Change:2", "GameMode_Change:2",
                                                  "GameMode_Change:0", "GameMode_Change:1"}));
    EXPECT_EQ(Game::Mode(), GameModes::Finish);
    EXPECT_EQ(modes->GameMode, GameModes::Finish);
}

TEST_F(GameTest, TheInstanceIsResetWhenTheRootGoes) {
    game->RecordInstance();
    ASSERT_EQ(Game::TryInstance(), game);
    root.Destroy();
    engine.Tick();
    EXPECT_EQ(Game::TryInstance(), nullptr);
    EXPECT_THROW(Game::Instance(), GameRootError);
}

TEST_F(GameTest, EventKeysRemoveTheirHandler) {
    game->RecordInstance();
    int calls = 0;
    auto key = Game::RegEvent(GameEvents::Battle_Win, [&](const AOT::Utls::ObjectBag&) { ++calls; });
    Game::SendEvent(GameEvents::Battle_Win);
    EXPECT_TRUE(Game::RemoveEvent(key));
    // calls stays at 1: the first send raises it, and the second comes after the key removed the
    // handler.
    Game::SendEvent(GameEvents::Battle_Win);
    EXPECT_EQ(calls, 1);
}

TEST(GameAnimations, StateNamesEqualTheirConstantNames) {
    EXPECT_EQ(Game::Animations::Hero_Idle, "Hero_Idle");
    EXPECT_EQ(Game::Animations::Hero_Attack, "Hero_Attack");
    EXPECT_EQ(Game::Animations::Machine_Idle, "Machine_Idle");
    EXPECT_EQ(Game::Animations::Machine_Attack, "Machine_Attack");
    EXPECT_EQ(Game::Animations::Monster_Idle, "Monster_Idle");
    EXPECT_EQ(Game::Animations::Monster_Move, "Monster_Move");
}

} // namespace
} // namespace gamecore_test

namespace gamecore_test {
namespace {

class FailingLogout final : public IGameWiring {
public:
    void FillMerchantGoodsPool(Game&) override {}
    void InitField(Game&) override {}
    void InitPages(Game&) override {}
    void MakeWorld(Game&) override {}
    void RegControllers(AOT::Core::ControllerServiceContainer&) override {}
    void StartSaves(Game&, std::function<void()>) override {}
    void InitVideoAd(Game&) override {}
    void SetWandControlToDrag(DragableUnit&, std::function<void()>) override {}
    Coin* GetWandControlToPickUpCoin() override { return nullptr; }
    Item* GetWandControlToPickUpItem() override { return nullptr; }
    Tomb* GetWandControlToPickUpTomb() override { return nullptr; }
    std::pair<std::string, std::string> GetUser() override { return {"5f1d", "玩家"}; }
    // This isn't a coroutine, so the throw leaves the call itself before any Task exists;
    // Game::Logout has to catch it to hand back a failed task.
    engine::Task<void> Logout() override { throw std::runtime_error("backend logout refused"); }
};

TEST(GameLogout, AFailureBeforeTheFirstWaitIsTheTasksResult) {
    engine::Engine engine;
    Game& game = engine.ActiveScene().Create("Game").AddComponent<Game>(std::make_unique<FailingLogout>());
    game.SetEnabled(false);
    game.RecordInstance();
    EXPECT_EQ(Game::GetUser(), (std::pair<std::string, std::string>{"5f1d", "玩家"}));
    engine::Task<void> logout = Game::Logout();
    // No Tick runs in this test, so the task has to be finished on return. ASSERT_TRUE stops here
    // otherwise, before Result is read.
    ASSERT_TRUE(logout.IsDone());
    EXPECT_FALSE(logout.Succeeded());
    EXPECT_THROW(logout.Result(), std::runtime_error);
}

} // namespace
} // namespace gamecore_test
