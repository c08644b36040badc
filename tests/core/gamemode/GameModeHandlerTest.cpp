/*
 * Drives the mode loop one engine tick at a time and compares what its registered components and
 * batches wrote to a journal. Frame empties the journal, ticks once and returns the entries, so an
 * expectation covers exactly one frame. Actions run from inside a component's update change the
 * registrations in the middle of a walk: additions and removals wait for the next frame, while a
 * destroyed component is skipped at once. An exception from a component or a batch is logged and
 * does not stop the walk.
 */
#include "core/gamemode/GameModeHandler.h"

#include "core/gamemode/IGameModeComponent.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Journals "<name>.<operation>" and runs an optional action inside its PlayingUpdate.
class Unit final : public IGameModeComponent {
public:
    Unit(Journal journal, std::string name) : _journal(std::move(journal)), _name(std::move(name)) {}
    // Called after the entry has been written, so an action that throws still leaves a trace that
    // the component was called.
    std::function<void()> onPlaying;
    void PlayingUpdate() override {
        _journal->push_back(_name + ".Playing");
        if (onPlaying)
            onPlaying();
    }
    void FinishUpdate() override { _journal->push_back(_name + ".Finish"); }
    void PrepareUpdate() override { _journal->push_back(_name + ".Prepare"); }

private:
    Journal _journal;
    std::string _name;
};

// Journals "<name>.Step" at every step; throws while `failing`.
class JournalBatch : public IGameModeBatch {
public:
    Journal journal;
    std::string name;
    bool failing = false;
    void PlayingStep(float) override {
        journal->push_back(name + ".Step");
        if (failing)
            throw std::runtime_error("broken batch");
    }
    const char* BatchName() const override { return "journal"; }
};
// Two separate types are needed because the loop keeps its batches by type: asking twice for the
// same type gives the same object.
class FirstBatch final : public JournalBatch {};
class SecondBatch final : public JournalBatch {};

class GameModeHandlerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.ActiveScene();
    Journal journal = std::make_shared<std::vector<std::string>>();
    // Members are initialised in declaration order, so the engine and the scene have to stay above
    // this one.
    GameModeHandler& loop = scene.Create("GameModeHandler").AddComponent<GameModeHandler>();

    Unit& Make(const std::string& name) {
        auto& unit = scene.Create(name).AddComponent<Unit>(journal, name);
        return unit;
    }
    // Returns a copy, so a result does not change when the next call clears the journal.
    std::vector<std::string> Frame() {
        journal->clear();
        engine.Tick();
        return *journal;
    }
};

TEST_F(GameModeHandlerTest, EachModeCallsItsOperationAndAnUnknownModeCallsNothing) {
    Unit& a = Make("a");
    loop.Reg(a);
    // The last two cases cast 3 and -1, values that select no operation. The component stays
    // registered but must not be called, and the tick must still complete.
    const std::pair<GameModes, std::vector<std::string>> cases[] = {
        {GameModes::Playing, {"a.Playing"}}, {GameModes::Finish, {"a.Finish"}},
        {GameModes::Prepare, {"a.Prepare"}}, {static_cast<GameModes>(3), {}},
        {static_cast<GameModes>(-1), {}},
    };
    for (const auto& [mode, calls] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        loop.GameMode = mode;
        EXPECT_EQ(Frame(), calls);
    }
}

TEST_F(GameModeHandlerTest, ADuplicateRegistrationRunsTwicePerFrameAndRemoveTakesTheFirstOnly) {
    Unit& a = Make("a");
    Unit& b = Make("b");
    loop.Reg(a);
    loop.Reg(b);
    loop.Reg(a);
    // No mode has been set here, so this also shows that a new loop starts in Playing.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Playing", "b.Playing", "a.Playing"}));
    // The list a, b, a becomes b, a: the first match goes, and the remaining entries keep their
    // order.
    EXPECT_TRUE(loop.Remove(a));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"b.Playing", "a.Playing"}));
}

TEST_F(GameModeHandlerTest, ARegistrationDuringTheWalkIsFirstCalledNextFrame) {
    Unit& spawner = Make("spawner");
    Unit& bullet = Make("bullet");
    loop.Reg(spawner);
    // The walk covers the entries that were present when it began. Adding bullet in frame one must
    // not lengthen that walk, so its first call comes in frame two.
    spawner.onPlaying = [&] {
        loop.Reg(bullet);
        spawner.onPlaying = nullptr;
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"spawner.Playing"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"spawner.Playing", "bullet.Playing"}));
}

TEST_F(GameModeHandlerTest, RemovalsDuringTheWalkTakeEffectFromTheNextFrameEachTakingTheNextRegistration) {
    Unit& a = Make("a");
    Unit& b = Make("b");
    Unit& c = Make("c");
    loop.Reg(a);
    loop.Reg(c);
    loop.Reg(b);
    loop.Reg(c);
    // The list is a, c, b, c. Each Remove takes one registration of c, so two succeed and the
    // third finds none left. The running walk still calls c twice, and the next one has just a and
    // b.
    a.onPlaying = [&] {
        EXPECT_TRUE(loop.Remove(c));
        EXPECT_TRUE(loop.Remove(c));
        EXPECT_FALSE(loop.Remove(c));
        a.onPlaying = nullptr;
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Playing", "c.Playing", "b.Playing", "c.Playing"}));
    // The size already excludes both removed entries before another frame has run.
    EXPECT_EQ(loop.Components().size(), 2u);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Playing", "b.Playing"}));
}

TEST_F(GameModeHandlerTest, DestroyedComponentsAreDroppedWithoutACall) {
    Unit& a = Make("a");
    Unit& b = Make("b");
    Unit& c = Make("c");
    loop.Reg(a);
    loop.Reg(b);
    loop.Reg(c);
    // During the walk: a destroys b, whose turn is skipped.
    a.onPlaying = [&] {
        // Unlike Remove, destroying the owner counts within the running walk, so b misses its turn
        // even though it was registered when the walk began.
        b.Owner().Destroy();
        a.onPlaying = nullptr;
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Playing", "c.Playing"}));
    EXPECT_EQ(loop.Components().size(), 2u);
    // Between frames: c goes, and the next walk drops it.
    c.Owner().Destroy();
    // Completes the pending destruction before the tick, so c is already gone when the next walk
    // starts.
    engine.FlushDestroyed();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Playing"}));
    EXPECT_EQ(loop.Components().size(), 1u);
}

TEST_F(GameModeHandlerTest, EntriesDroppedInOneWalkLeaveTheRestInTheirOrder) {
    std::vector<Unit*> units;
    for (int i = 0; i < 6; ++i) {
        units.push_back(&Make("u" + std::to_string(i)));
        loop.Reg(*units.back());
    }
    Unit& late = Make("late");
    // Entries 4, 1 and 3 are destroyed, deliberately out of order, and late is added in the same
    // walk. That leaves u0, u2, u5 and late, hence a size of 4, though late is not called until
    // the next frame.
    units[0]->onPlaying = [&] {
        for (int i : {4, 1, 3})
            units[static_cast<std::size_t>(i)]->Owner().Destroy();
        loop.Reg(late);
        units[0]->onPlaying = nullptr;
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"u0.Playing", "u2.Playing", "u5.Playing"}));
    EXPECT_EQ(loop.Components().size(), 4u);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"u0.Playing", "u2.Playing", "u5.Playing", "late.Playing"}));
}

TEST_F(GameModeHandlerTest, AnInactiveComponentIsStillCalled) {
    Unit& pooled = Make("pooled");
    loop.Reg(pooled);
    // The loop goes by registration and not by active state, so deactivating a pooled object does
    // not silence it.
    pooled.Owner().SetActive(false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"pooled.Playing"}));
}

TEST_F(GameModeHandlerTest, AFailingComponentIsLoggedAndTheOthersStillRun) {
    Unit& a = Make("a");
    Unit& b = Make("b");
    loop.Reg(a);
    loop.Reg(b);
    a.onPlaying = [] { throw std::runtime_error("broken wave"); };
    auto log = engine::LogCapture::Start();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Playing", "b.Playing"}));
    // The log has to carry both which operation failed and the exception's own text, so each part
    // is counted separately.
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "PlayingUpdate of"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "broken wave"), 1);
}

// Batches step before every component, in the order they were made, in Playing walks only; a failing one is
// logged and the walk goes on.
TEST_F(GameModeHandlerTest, BatchesStepFirstInPlayingWalksOnly) {
    Unit& a = Make("a");
    loop.Reg(a);
    SecondBatch& second = loop.Batch<SecondBatch>();
    FirstBatch& first = loop.Batch<FirstBatch>();
    EXPECT_EQ(&loop.Batch<SecondBatch>(), &second);
    // The loop creates batches without arguments, so the journal and name are filled in here. This
    // must happen before the first frame, because PlayingStep writes through the journal pointer.
    for (auto [batch, name] : {std::pair<JournalBatch*, const char*>{&second, "second"}, {&first, "first"}}) {
        batch->journal = journal;
        batch->name = name;
    }
    // SecondBatch was requested first and therefore steps first; the order in which the types are
    // declared plays no part.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"second.Step", "first.Step", "a.Playing"}));
    for (GameModes mode : {GameModes::Prepare, GameModes::Finish}) {
        loop.GameMode = mode;
        // The single entry is the component's own operation for that mode, which leaves no room
        // for a batch step.
        EXPECT_EQ(Frame().size(), 1u);
    }
    loop.GameMode = GameModes::Playing;
    second.failing = true;
    auto log = engine::LogCapture::Start();
    // The failing batch journals before it throws, so its step still appears, and both the next
    // batch and the component run after it.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"second.Step", "first.Step", "a.Playing"}));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "PlayingStep of the journal batch"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "broken batch"), 1);
}

} // namespace
