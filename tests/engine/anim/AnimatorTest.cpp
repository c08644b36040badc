/*
 * Checks when an Animator's states end and who hears of it, by driving a real Engine frame by
 * frame at 60 Hz. MakeAnimator builds an object whose ends are written to the list ends as
 * "object:state@frame", so comparing that list checks frame and order at once. The end of a
 * playing, non-looping state waits in the AnimatorSystem; Play, SetSpeed and activation can move
 * or drop it. When it falls due, the OnStateEnd handlers run and the state's end method is offered
 * to the receivers on the object.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorStates.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Returns a new list at each call, so two animators made from it do not share a template although
// the label is the same; the unknown-state test depends on that. The default, Idle, loops and has
// no end event, so an animator nobody plays adds nothing to the ends.
std::shared_ptr<const AnimatorStates> FigureStates() {
    std::vector<AnimationState> states;
    states.push_back({"Idle", 1.0f, true, "", {}});
    states.push_back({"DamageDrop", 0.8f, false, "OnAnimationEnd", {}});
    states.push_back({"ShowWords", 2.0f, false, "OnAnimationEnd", {}});
    states.push_back({"Bullet", 0.5f, true, "", {}});
    return std::make_shared<const AnimatorStates>("units/Figure.json: Figure", std::move(states), "Idle");
}

// Takes the "OnAnimationEnd" event and runs an action in it.
class EndReceiver final : public Component, public IAnimationEventReceiver {
public:
    std::function<void(EndReceiver&)> onEnd;
    std::shared_ptr<int> calls = std::make_shared<int>(0); // readable after the object is freed
    // The count goes up before onEnd runs, so an end is counted even when onEnd throws or destroys
    // the object. Methods other than OnAnimationEnd are left untaken by returning false.
    bool OnAnimationEvent(std::string_view method) override {
        if (method != "OnAnimationEnd")
            return false;
        ++*calls;
        if (onEnd)
            onEnd(*this);
        return true;
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : scene(engine.ActiveScene()) {}

    // Subscribes the recorder before a test can add its own handlers, which may destroy the object
    // or replace its states. The frame written is the engine's absolute count, so a test that
    // begins later than frame 0 has to add its start frame.
    Animator& MakeAnimator(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = scene.Create(name, parent);
        Animator& a = o.AddComponent<Animator>(FigureStates());
        a.OnStateEnd
            .Subscribe([this, &a](std::string_view state) {
                ends.push_back(a.Owner().Name() + ":" + std::string(state) + "@" +
                               FormatUInt(engine.GetTime().FrameCount()));
            })
            .Release();
        return a;
    }

    Engine engine;
    Scene& scene;
    std::vector<std::string> ends;
};

// frames is duration / speed * 60: DamageDrop at speed 0.5 lasts 0.8 / 0.5 = 1.6 s, or 96 frames,
// and ShowWords at speed 10 lasts 0.2 s, or 12 frames.
struct EndTimingCase {
    const char* state;
    float speed;
    int frames; // frames at 60 Hz until the end event
};

class AnimatorEndTiming : public AnimatorTest, public ::testing::WithParamInterface<EndTimingCase> {};

TEST_P(AnimatorEndTiming, EndFiresOnTheFrameItsDurationIsReachedAndOnlyOnce) {
    const EndTimingCase& c = GetParam();
    Animator& a = MakeAnimator("Figure");
    a.SetSpeed(c.speed);
    a.Play(c.state);
    // Stops one frame short, so the Tick below is the exact frame of the end. The 300 frames after
    // it would show a second end; the animator stays in the ended state and does not go back to
    // Idle.
    engine.RunFrames(c.frames - 1);
    EXPECT_TRUE(ends.empty()) << "ended early";
    engine.Tick();
    ASSERT_EQ(ends, std::vector<std::string>{"Figure:" + std::string(c.state) + "@" + FormatInt(c.frames)});
    engine.RunFrames(300);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(a.CurrentStateName(), c.state);
}

INSTANTIATE_TEST_SUITE_P(States, AnimatorEndTiming,
                         ::testing::Values(EndTimingCase{"DamageDrop", 1, 48},
                                           EndTimingCase{"DamageDrop", 2, 24},
                                           EndTimingCase{"DamageDrop", 0.5f, 96},
                                           EndTimingCase{"ShowWords", 1, 120},
                                           EndTimingCase{"ShowWords", 10, 12}));

// 0.4 s of the 0.8 s drop played at speed 1, then the speed changes: the rest plays at the new speed.
TEST_F(AnimatorTest, ASpeedChangeMidPlayMovesItsEnd) {
    struct Case {
        float speed;
        int resumeAt; // frame at which speed 1 comes back (0: never)
        int endFrame;
    };
    // After 24 frames 0.4 s are left. Speed 2 plays them in 12 frames, 24 + 12 = 36; speed 0.5
    // takes 48, 24 + 48 = 72. Speed 0 holds frames 25 to 99, then frames 100 to 123 play the last
    // 24.
    for (const Case c : {Case{2, 0, 36}, Case{0.5f, 0, 72}, Case{0, 100, 123}}) {
        SCOPED_TRACE(c.speed);
        ends.clear();
        Animator& a = MakeAnimator("Figure");
        const auto start = static_cast<int>(engine.GetTime().FrameCount());
        a.Play("DamageDrop");
        engine.RunFrames(24);
        a.SetSpeed(c.speed);
        for (int frame = 25; frame <= 200 && ends.empty(); ++frame) {
            if (frame == c.resumeAt)
                a.SetSpeed(1);
            engine.Tick();
        }
        EXPECT_EQ(ends, std::vector<std::string>{"Figure:DamageDrop@" + FormatInt(start + c.endFrame)});
        // The time stops exactly at the duration, which is kept as a float, so the comparison is
        // with 0.8f and not 0.8.
        EXPECT_DOUBLE_EQ(a.StateTime(), 0.8f);
        a.Owner().Destroy();
    }
}

// Plays of several lengths and speeds, scheduled out of their end order: each ends on its own frame, and the
// ends of one frame come in the order the animators woke, not the order their plays began.
TEST_F(AnimatorTest, EndsScheduledOutOfOrderComeOnTheirFramesInWakeOrder) {
    Animator& w = MakeAnimator("W");
    Animator& x = MakeAnimator("X");
    Animator& y = MakeAnimator("Y");
    Animator& z = MakeAnimator("Z");
    Animator& late = MakeAnimator("Late");
    z.Play("DamageDrop"); // 48
    x.Play("ShowWords");  // 120
    w.Play("DamageDrop"); // 48, before X's end
    y.SetSpeed(2);
    y.Play("ShowWords"); // 60
    engine.RunFrames(12);
    late.SetSpeed(2);
    late.Play("DamageDrop"); // 12 + 24
    engine.RunFrames(200);
    // W comes before Z on frame 48 although Z was played first, because W was made first. Late was
    // played last but ends first: 0.8 s at speed 2 is 24 frames, counted from frame 12.
    EXPECT_EQ(ends, (std::vector<std::string>{"Late:DamageDrop@36", "W:DamageDrop@48", "Z:DamageDrop@48",
                                              "Y:ShowWords@60", "X:ShowWords@120"}));
}

// Many ends in one frame, played in another order than their animators woke, whose wake orders lie close
// together and far apart (other animators woke between them): they come in wake order.
TEST_F(AnimatorTest, ManyEndsOfOneFrameComeInWakeOrderHoweverFarApartTheyWoke) {
    AnimatorSystem& system = AnimatorSystem::Of(engine);
    constexpr int kCount = 120;
    std::vector<Animator*> animators;
    std::vector<std::string> expected;
    for (int i = 0; i < kCount; ++i) {
        // The first condition that fits decides: 60 is also a multiple of 10 but skips 2^25
        // (33,554,432) orders, 0 and 30 skip 70'000, 3 skips 300 and 1 skips none. Neighbouring
        // animators therefore lie both one step and millions of steps apart.
        const std::uint64_t gap = i == 60       ? std::uint64_t(1) << 25
                                  : i % 10 == 0 ? 70'000
                                  : i % 3 == 0  ? 300
                                                : 0;
        for (std::uint64_t g = 0; g < gap; ++g)
            system.NextOrder(); // an animator woken elsewhere
        const std::string name = "A" + FormatInt(i);
        animators.push_back(&MakeAnimator(name));
        expected.push_back(name + ":DamageDrop@" + FormatUInt(engine.GetTime().FrameCount() + 48));
    }
    // 37 and 120 share no factor, so i * 37 % 120 visits each animator once, in the order 0, 37,
    // 74, 111, 28 and so on. The expected list stays in the order of creation, which is the wake
    // order.
    for (int i = 0; i < kCount; ++i)
        animators[static_cast<std::size_t>(i * 37 % kCount)]->Play("DamageDrop");
    engine.RunFrames(60);
    EXPECT_EQ(ends, expected);
}

// A play changed again in the frame it was scheduled (a shown figure replayed at once, a speed change) takes
// the place of its waiting end only when the queue's order allows; otherwise the old end is dropped and the
// new one waits on its own. Either way each play ends on its frame, the others on theirs.
TEST_F(AnimatorTest, APlayChangedBeforeItsEndEndsOnItsNewFrameAndLeavesOthersOnTheirs) {
    struct Case {
        const char* change;
        std::function<void(Animator& a, Animator& b)> act; // a and b have just played DamageDrop (48)
        std::vector<std::pair<const char*, int>> ends;     // object and frame, from the plays
        // Two plays are live in each case, so 2 means the new end took the old one's place, and 3
        // means the dropped end is still counted beside the new one.
        std::size_t waiting;                               // ends waiting right after the change
    };
    // A waits ahead of B. Moving A to 24 or B to 96 keeps that order, so the end is changed in
    // place. A at 96 or B at 12 (0.8 s at speed 4) would pass the other, so a new end is added.
    const std::vector<Case> cases = {
        {"a replayed", [](Animator& a, Animator&) { a.Play("DamageDrop"); }, {{"A", 48}, {"B", 48}}, 2},
        {"b replayed twice",
         [](Animator&, Animator& b) {
             b.Play("DamageDrop");
             b.Play("DamageDrop");
         },
         {{"A", 48}, {"B", 48}},
         2},
        {"a sped up", [](Animator& a, Animator&) { a.SetSpeed(2); }, {{"A", 24}, {"B", 48}}, 2},
        {"a slowed past b", [](Animator& a, Animator&) { a.SetSpeed(0.5f); }, {{"B", 48}, {"A", 96}}, 3},
        {"b slowed", [](Animator&, Animator& b) { b.SetSpeed(0.5f); }, {{"A", 48}, {"B", 96}}, 2},
        {"b sped up before a", [](Animator&, Animator& b) { b.SetSpeed(4); }, {{"B", 12}, {"A", 48}}, 3},
        {"a stopped and resumed",
         [](Animator& a, Animator&) {
             // Speed 0 leaves the play without an end, so speed 1 has to add a new one. It is
             // again due at 48, since no frame runs in between.
             a.SetSpeed(0);
             a.SetSpeed(1);
         },
         {{"A", 48}, {"B", 48}},
         3},
        {"a hidden, shown and replayed",
         [](Animator& a, Animator&) {
             // Hiding drops A's end and showing starts Idle, which has none, so Play queues a new
             // one. A is still expected before B on frame 48: being hidden and shown does not move
             // it back in the wake order.
             a.Owner().SetActive(false);
             a.Owner().SetActive(true);
             a.Play("DamageDrop");
         },
         {{"A", 48}, {"B", 48}},
         3},
    };
    const AnimatorSystem& system = AnimatorSystem::Of(engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        engine.RunFrames(200); // nothing left waiting from the case before
        ends.clear();
        const auto start = static_cast<int>(engine.GetTime().FrameCount());
        Animator& a = MakeAnimator("A");
        Animator& b = MakeAnimator("B");
        a.Play("DamageDrop");
        b.Play("DamageDrop");
        c.act(a, b);
        // Read before a frame runs. The count covers all animators of the engine, which is why the
        // queue has to be run empty before each case.
        EXPECT_EQ(system.PendingEnds(), c.waiting);
        engine.RunFrames(200);
        std::vector<std::string> expected;
        for (const auto& [name, frame] : c.ends)
            expected.push_back(std::string(name) + ":DamageDrop@" + FormatInt(start + frame));
        EXPECT_EQ(ends, expected);
        a.Owner().Destroy();
        b.Owner().Destroy();
    }
}

// A Play of the state a play has just begun (a shown figure: its activation restarts the default state, then
// its show plays that state) counts as a play and changes nothing else: one end, on the frame of a fresh
// play.
TEST_F(AnimatorTest, AReplayOfAPlayJustBegunCountsAndEndsLikeAFreshPlay) {
    struct Case {
        const char* name;
        const char* defaultState;
        std::function<void(Engine&, Animator&)> act; // right after the animator was made, active
        std::vector<std::string> ends;               // state and frames from the act's start
        std::uint64_t plays;                         // PlayCount after the act
    };
    // PlayCount includes the start of the default state, both when the animator is made and when
    // it is shown again: hidden, shown and played gives 1 + 1 + 1 = 3, and three plays from Idle
    // give 1 + 3 = 4. SetSpeed adds nothing. Frames count from the start of the act, so a replay
    // after 10 frames ends at 10 + 48 = 58.
    const std::vector<Case> cases = {
        {"shown in its default state, then played",
         "DamageDrop",
         [](Engine&, Animator& a) { a.Play("DamageDrop"); },
         {"DamageDrop@48"},
         2},
        {"hidden, shown and played",
         "DamageDrop",
         [](Engine& e, Animator& a) {
             e.RunFrames(10);
             a.Owner().SetActive(false);
             a.Owner().SetActive(true);
             a.Play("DamageDrop");
         },
         {"DamageDrop@58"},
         3},
        {"played three times in one frame",
         "Idle",
         [](Engine&, Animator& a) {
             for (int i = 0; i < 3; ++i)
                 a.Play("DamageDrop");
         },
         {"DamageDrop@48"},
         4},
        {"played, sped up, played",
         "Idle",
         [](Engine&, Animator& a) {
             a.Play("DamageDrop");
             a.SetSpeed(2);
             a.Play("DamageDrop");
         },
         {"DamageDrop@24"},
         3},
        {"played, sped up ten frames in, played",
         "Idle",
         [](Engine& e, Animator& a) {
             // The second Play starts from 0 at the new speed and ends at 10 + 24 = 34. The first
             // play, merely sped up, would have had 38 frames left at double speed and ended at 10
             // + 19 = 29.
             a.Play("DamageDrop");
             e.RunFrames(10);
             a.SetSpeed(2);
             a.Play("DamageDrop");
         },
         {"DamageDrop@34"},
         3},
        {"played, then played again a frame later",
         "Idle",
         [](Engine& e, Animator& a) {
             a.Play("DamageDrop");
             e.Tick();
             a.Play("DamageDrop");
         },
         {"DamageDrop@49"},
         3},
        {"played, another state played, played back",
         "Idle",
         [](Engine&, Animator& a) {
             a.Play("DamageDrop");
             a.Play("ShowWords");
             a.Play("DamageDrop");
         },
         {"DamageDrop@48"},
         4},
        {"replayed by its own end's handler",
         "DamageDrop",
         [](Engine&, Animator& a) {
             // Replays the state once. Without the flag it would end every 48 frames, and the 200
             // frames run below would hear four ends. PlayCount is read before the first end, so
             // only the default state's start is in it.
             a.OnStateEnd
                 .Subscribe([&a, again = true](std::string_view) mutable {
                     if (again)
                         a.Play("DamageDrop");
                     again = false;
                 })
                 .Release();
         },
         {"DamageDrop@48", "DamageDrop@96"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.RunFrames(200); // nothing left waiting from the case before
        std::vector<AnimationState> states = FigureStates()->States();
        for (AnimationState& state : states)
            state.endEvent.clear(); // heard through OnStateEnd only
        GameObject& o = scene.Create("O");
        // With DamageDrop as the default, the first play begins here, before the handler below is
        // subscribed. No frame runs in between, so its end is still heard.
        Animator& a = o.AddComponent<Animator>(std::make_shared<const AnimatorStates>(
            "units/Figure.json: Figure", std::move(states), c.defaultState));
        std::vector<std::string> heard;
        const auto start = engine.GetTime().FrameCount();
        a.OnStateEnd
            .Subscribe([&](std::string_view state) {
                heard.push_back(std::string(state) + "@" + FormatUInt(engine.GetTime().FrameCount() - start));
            })
            .Release();
        c.act(engine, a);
        EXPECT_EQ(a.PlayCount(), c.plays);
        engine.RunFrames(200);
        EXPECT_EQ(heard, c.ends);
        o.Destroy();
    }
}

// An end handler replacing the states (the animator held the only reference) does not cut the end short:
// the end method of the play that ended still reaches the receivers.
TEST_F(AnimatorTest, StatesReplacedByAnEndHandlerStillDeliverTheEndMethod) {
    Animator& a = MakeAnimator("Figure");
    std::shared_ptr<int> calls = a.Owner().AddComponent<EndReceiver>().calls;
    // SetStates drops the animator's only reference to the list that holds the end method's name,
    // so the rest of the delivery cannot rely on the animator to keep that list alive.
    a.OnStateEnd.Subscribe([&a](std::string_view) { a.SetStates(FigureStates()); }).Release();
    a.Play("DamageDrop");
    engine.RunFrames(48);
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_EQ(ends, std::vector<std::string>{"Figure:DamageDrop@48"});
}

// Every receiver on the object takes the end, in component order; one added during an end takes the next.
TEST_F(AnimatorTest, EveryReceiverTakesTheEndInComponentOrderAndOneAddedInAnEndTakesTheNext) {
    Animator& a = MakeAnimator("Figure");
    std::vector<std::string> heard;
    auto& first = a.Owner().AddComponent<EndReceiver>();
    auto& second = a.Owner().AddComponent<EndReceiver>();
    first.onEnd = [&heard](EndReceiver& r) {
        heard.push_back("first");
        // first is called first, so the size is 1 only during the first end and the third receiver
        // is added once. It has to miss the end being delivered and come last in the following
        // one.
        if (heard.size() == 1) {
            auto& third = r.Owner().AddComponent<EndReceiver>();
            third.onEnd = [&heard](EndReceiver&) { heard.push_back("third"); };
        }
    };
    second.onEnd = [&heard](EndReceiver&) { heard.push_back("second"); };
    a.Play("DamageDrop");
    engine.RunFrames(48);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    a.Play("DamageDrop");
    engine.RunFrames(48);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first", "second", "third"}));
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesAndResumes) {
    Animator& a = MakeAnimator("Figure");
    a.Play("DamageDrop");
    engine.RunFrames(10);
    engine.GetTime().SetScale(0);
    // Frames are still counted at scale 0, but the state time stands at 10/60 s. The end comes at
    // 10 + 500 + 38 = 548, after 48 frames of actual play.
    engine.RunFrames(500);
    EXPECT_TRUE(ends.empty());
    EXPECT_NEAR(a.StateTime(), 10.0 / 60, 1e-6);
    engine.GetTime().SetScale(1);
    engine.RunFrames(38);
    EXPECT_EQ(ends, std::vector<std::string>{"Figure:DamageDrop@548"});
}

TEST_F(AnimatorTest, LoopingStatesNeverEnd) {
    Animator& a = MakeAnimator("Bullet");
    a.Play("Bullet");
    // 200 frames are about 3.3 s, more than six rounds of the 0.5 s state. Its time wraps, staying
    // at 0 or above and below 0.5, where a growing time would fail the last check.
    engine.RunFrames(200);
    EXPECT_TRUE(ends.empty());
    EXPECT_GE(a.StateTime(), 0.0);
    EXPECT_LT(a.StateTime(), 0.5);
}

TEST_F(AnimatorTest, RepeatedPlayRestartsTheCurrentState) {
    Animator& a = MakeAnimator("Figure");
    a.Play("DamageDrop");
    engine.RunFrames(30);
    a.Play("DamageDrop");
    EXPECT_EQ(a.StateTime(), 0.0);
    // The first play would have ended at frame 48. These 47 frames lead to frame 77, so an empty
    // list shows that its end was dropped; the replay ends at 30 + 48 = 78.
    engine.RunFrames(47);
    EXPECT_TRUE(ends.empty());
    engine.Tick();
    EXPECT_EQ(ends, std::vector<std::string>{"Figure:DamageDrop@78"});
    // A new play after the end raises again.
    a.Play("DamageDrop");
    engine.RunFrames(48);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(AnimatorTest, InactiveAnimatorsHoldAndRestartInTheDefaultStateOnReactivation) {
    GameObject& parent = scene.Create("Pool");
    Animator& a = MakeAnimator("Monster", &parent);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.Play("DamageDrop");
    engine.RunFrames(20);
    // Only the parent is switched off, and the child holds its time at 20/60 s with it. Showing
    // the parent restarts Idle; the interrupted DamageDrop is not taken up again.
    parent.SetActive(false);
    engine.RunFrames(100);
    EXPECT_TRUE(ends.empty());
    EXPECT_NEAR(a.StateTime(), 20.0 / 60, 1e-6);
    parent.SetActive(true);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_EQ(a.StateTime(), 0.0);
    engine.RunFrames(100);
    EXPECT_TRUE(ends.empty());

    // Disabling just the component holds it too. A Play made meanwhile does not advance, and
    // enabling goes back to Idle, so that play is lost.
    a.SetEnabled(false);
    a.Play("DamageDrop");
    engine.RunFrames(100);
    EXPECT_TRUE(ends.empty()) << "a disabled animator advanced";
    a.SetEnabled(true);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnknownStateWarnsOncePerTemplateAndNameAndChangesNothing) {
    auto log = LogCapture::Start();
    Animator& a = MakeAnimator("A");
    a.Play("DamageDrop");
    engine.RunFrames(5);
    a.Play("Monster_Move");
    a.Play("Monster_Move");
    Animator& b = MakeAnimator("B");
    b.SetStates(a.States()); // the same template
    b.Play("Monster_Move");
    EXPECT_EQ(log->Count(LogLevel::Warning, "Monster_Move"), 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "units/Figure.json: Figure"), 1);
    b.Play("Hero_Attack");
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
    EXPECT_EQ(a.CurrentStateName(), "DamageDrop");
    EXPECT_NEAR(a.StateTime(), 5.0 / 60, 1e-6);
    // Another template warns on its own.
    Animator& c = MakeAnimator("C");
    // C's list carries the same label as A's but is another object, so the warning is remembered
    // per list and not per label.
    c.Play("Monster_Move");
    EXPECT_EQ(log->Count(LogLevel::Warning, "Monster_Move"), 2);
}

struct HandlerActionCase {
    const char* name;
    std::function<void(GameObject&)> act;
};

class AnimatorEndHandlers : public AnimatorTest, public ::testing::WithParamInterface<HandlerActionCase> {};

TEST_P(AnimatorEndHandlers, TheNamedEndMethodMayDestroyOrHideItsObject) {
    Animator& a = MakeAnimator("Figure");
    auto& receiver = a.Owner().AddComponent<EndReceiver>();
    const auto act = GetParam().act;
    receiver.onEnd = [act](EndReceiver& r) { act(r.Owner()); };
    std::shared_ptr<int> calls = receiver.calls;
    Animator& other = MakeAnimator("Other");
    a.Play("DamageDrop");
    other.Play("DamageDrop");
    // Both ends fall on frame 48 and Figure woke first, so its action runs while the end of Other
    // is still to come.
    engine.RunFrames(48);
    EXPECT_EQ(*calls, 1);
    // The other animator of the same frame still ends, and every later frame is quiet.
    EXPECT_EQ(ends, (std::vector<std::string>{"Figure:DamageDrop@48", "Other:DamageDrop@48"}));
    engine.RunFrames(100);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(*calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, AnimatorEndHandlers,
    ::testing::Values(HandlerActionCase{"Destroy", [](GameObject& o) { o.Destroy(); }},
                      HandlerActionCase{"Deactivate", [](GameObject& o) { o.SetActive(false); }},
                      HandlerActionCase{"DestroyAndSpawn",
                                        [](GameObject& o) {
                                            // The scene is fetched first so that o is not used
                                            // after Destroy. The new animator wakes in the middle
                                            // of the frame's ends; it starts in Idle, which loops,
                                            // and has no recorder, so the expected list stays the
                                            // same.
                                            Scene& s = o.GetScene();
                                            o.Destroy();
                                            s.Create("Spawned").AddComponent<Animator>(FigureStates());
                                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, OnStateEndHandlerMayDestroyTheObject) {
    Animator& a = MakeAnimator("Figure");
    // Destroys the object during the OnStateEnd half of its end, and the receiver must still get
    // OnAnimationEnd afterwards. The counter is held through its own shared_ptr because the
    // receiver goes away with the object.
    a.OnStateEnd.Subscribe([&](std::string_view) { a.Owner().Destroy(); }).Release();
    std::shared_ptr<int> calls = a.Owner().AddComponent<EndReceiver>().calls;
    a.Play("DamageDrop");
    engine.RunFrames(60);
    EXPECT_EQ(scene.Find("Figure"), nullptr);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(*calls, 1) << "the end method still runs for the play that ended";
}

TEST_F(AnimatorTest, AnEndEventNobodyTakesWarnsOnceAndAThrowingHandlerIsLogged) {
    auto log = LogCapture::Start();
    Animator& a = MakeAnimator("Figure");
    a.Play("DamageDrop");
    engine.RunFrames(48);
    a.Play("DamageDrop");
    engine.RunFrames(48);
    EXPECT_EQ(log->Count(LogLevel::Warning, "OnAnimationEnd"), 1);

    auto& receiver = a.Owner().AddComponent<EndReceiver>();
    // The exception becomes an error in the log and does not leave RunFrames, and the third end is
    // still recorded.
    receiver.onEnd = [](EndReceiver&) { throw std::runtime_error("figure broke"); };
    a.Play("DamageDrop");
    engine.RunFrames(48);
    EXPECT_EQ(log->Count(LogLevel::Error, "figure broke"), 1);
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(AnimatorTest, ACloneKeepsStatesAndSpeedAndStartsInTheDefaultState) {
    Animator& a = MakeAnimator("Figure");
    a.SetSpeed(2);
    a.Play("DamageDrop");
    engine.RunFrames(3);
    // Cloned three frames into DamageDrop. The copy shares the list and takes the speed, but not
    // the running state or the handlers: its Count() is 0 although the original has the recorder.
    GameObject& copy = scene.Instantiate(a.Owner());
    Animator* b = copy.GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->States(), a.States());
    EXPECT_EQ(b->Speed(), 2.0f);
    EXPECT_EQ(b->CurrentStateName(), "Idle");
    EXPECT_EQ(b->OnStateEnd.Count(), 0);
}

// The constructor enforces these rules itself, so lists built in code are held to them as well as
// loaded ones. Refused in turn are an empty list, a name used twice, a negative duration, a
// looping state with an end event and a default that is not in the list.
TEST(AnimatorStatesTest, BadStateListsAreRefused) {
    auto make = [](std::vector<AnimationState> states, std::string def = {}) {
        return AnimatorStates("t", std::move(states), std::move(def));
    };
    EXPECT_THROW(make({}), std::invalid_argument);
    EXPECT_THROW(make({{"A", 1, false, "", {}}, {"A", 2, false, "", {}}}), std::invalid_argument);
    EXPECT_THROW(make({{"A", -1, false, "", {}}}), std::invalid_argument);
    EXPECT_THROW(make({{"A", 1, true, "OnAnimationEnd", {}}}), std::invalid_argument);
    EXPECT_THROW(make({{"A", 1, false, "", {}}}, "B"), std::invalid_argument);
    EXPECT_EQ(make({{"A", 1, false, "", {}}, {"B", 1, true, "", {}}}, "B").DefaultIndex(), 1);
}

} // namespace
} // namespace engine
