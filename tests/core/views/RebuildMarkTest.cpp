// The once-per-frame list rebuild: marks made inside a frame run at its end, before the destroy flush and
// drawing; marks made between frames run at once.
#include "core/views/RebuildMark.h"

#include "engine/base/Engine.h"
#include "engine/base/FrameSystem.h"
#include "engine/base/GameObject.h"
#include "engine/base/Probe.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using AOT::BaseUis::RebuildMark;
using Journal = std::shared_ptr<std::vector<std::string>>;

// Journals its name when its phase runs, which gives the tests a fixed point to place the rebuilds
// against.
class PhaseNote final : public engine::IFrameSystem {
public:
    PhaseNote(Journal journal, std::string name) : _journal(std::move(journal)), _name(std::move(name)) {}
    void Run(engine::Engine&) override { _journal->push_back(_name); }

private:
    Journal _journal;
    std::string _name;
};

class RebuildMarkTest : public ::testing::Test {
protected:
    engine::Engine engine;
    Journal journal = std::make_shared<std::vector<std::string>>();
    int rebuilds = 0;
    // Marks from MakeMark are tied to this lifetime, which the tests never end; the case that
    // needs an ended one makes its own.
    engine::LifetimeSource owner;

    // The callback uses the fixture's counter and journal through this, so a mark must not outlive
    // the fixture.
    std::unique_ptr<RebuildMark> MakeMark(std::string name = "rebuild") {
        return std::make_unique<RebuildMark>(engine, owner.Token(), [this, name] {
            ++rebuilds;
            journal->push_back(name);
        });
    }
    // Runs fn inside the next frame's update walk.
    void InFrame(std::function<void()> fn) {
        // The probe journals its own lifecycle calls too, so its OnDisable and OnDestroy entries
        // show where the destroy flush falls.
        auto& probe = engine.ActiveScene().Create("Marker").AddComponent<engine::test::Probe>(journal);
        // It destroys itself after one update, so fn runs once and a later Tick does not repeat
        // it.
        probe.onUpdate = [fn = std::move(fn)](engine::test::Probe& self) {
            fn();
            self.Owner().Destroy();
        };
        // The whole frame has run when this returns, so callers can check the results of their
        // marks straight away.
        engine.Tick();
    }
};

TEST_F(RebuildMarkTest, MarksOfAFrameRebuildOnceAtItsEndBeforeTheFlushAndDrawing) {
    // Present is added before Animations on purpose: the expected order follows the phases, not
    // the order of adding.
    engine.AddSystem<PhaseNote>(engine::FramePhase::Present, journal, "present");
    engine.AddSystem<PhaseNote>(engine::FramePhase::Animations, journal, "animations");
    auto mark = MakeMark();
    auto other = MakeMark("other");
    InFrame([&] {
        mark->Mark();
        other->Mark();
        mark->Mark();
        mark->Mark();
        EXPECT_TRUE(mark->Pending());
        EXPECT_EQ(rebuilds, 0) << "nothing is rebuilt inside the frame";
    });
    const std::vector<std::string> expected = {
        "Marker.Awake", "Marker.OnEnable", "Marker.Start",     "Marker.Update",    "animations",
        "rebuild",      "other",           "Marker.OnDisable", "Marker.OnDestroy", "present"};
    EXPECT_EQ(*journal, expected);
    // Four calls of Mark on two marks give two rebuilds, one for each mark.
    EXPECT_EQ(rebuilds, 2);
    EXPECT_FALSE(mark->Pending());

    journal->clear();
    engine.Tick();
    EXPECT_EQ(rebuilds, 2) << "a frame without marks rebuilds nothing";
}

TEST_F(RebuildMarkTest, BetweenFramesAMarkRebuildsAtOnceAndFlushRunsAPendingOneNow) {
    auto mark = MakeMark();
    // No frame is running whose end could pick this up, so the rebuild happens inside the call.
    mark->Mark();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(mark->Pending());

    InFrame([&] {
        mark->Mark();
        mark->Flush(); // a read inside the frame
        EXPECT_EQ(rebuilds, 2);
        mark->Flush();
        EXPECT_EQ(rebuilds, 2) << "nothing pending, nothing run";
    });
    EXPECT_EQ(rebuilds, 2) << "flushed: the frame's end has nothing left";

    InFrame([&] {
        mark->Mark();
        // Clear drops the pending rebuild without running it, and the Mark after it must not queue
        // a second one: the count goes from 2 to 3.
        mark->Clear(); // rebuilt by other means
        mark->Mark();
    });
    EXPECT_EQ(rebuilds, 3) << "cleared then marked again: still once";
}

// In one case the lifetime ends while the mark still exists, in the other the mark itself is
// destroyed. Both happen after marking, so the frame's end has to cope with an entry whose target
// is gone.
TEST_F(RebuildMarkTest, AMarkWhoseListIsGoneBeforeTheFrameEndRunsNothing) {
    const struct {
        const char* name;
        bool endLife, dropMark;
    } cases[] = {{"life ended", true, false}, {"mark dropped", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LifetimeSource life;
        int runs = 0;
        auto mark = std::make_unique<RebuildMark>(engine, life.Token(), [&runs] { ++runs; });
        auto survivor = MakeMark();
        // The counter belongs to the fixture and keeps growing over both cases, so the check is
        // relative.
        const int before = rebuilds;
        InFrame([&] {
            mark->Mark();
            survivor->Mark();
            if (c.endLife)
                life.End();
            if (c.dropMark)
                mark.reset();
        });
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(rebuilds, before + 1) << "the other marks still run";
    }
}

TEST_F(RebuildMarkTest, AFailingRebuildIsLoggedAndTheOthersStillRun) {
    // A default Lifetime has no source behind it and still counts as alive, since this rebuild
    // does run and its error is logged.
    auto failing = std::make_unique<RebuildMark>(engine, engine::Lifetime(),
                                                 [] { throw std::runtime_error("broken list"); });
    auto mark = MakeMark();
    auto log = engine::LogCapture::Start();
    InFrame([&] {
        // Marked first, so it runs first and its exception comes before the other rebuild's turn.
        failing->Mark();
        mark->Mark();
    });
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "broken list"), 1);
    EXPECT_EQ(rebuilds, 1);
}

} // namespace
