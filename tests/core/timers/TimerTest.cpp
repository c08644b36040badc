#include "core/game/GameRootFixture.h"

#include "core/events/GameEvents.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gamecore_test {
namespace {

// Stands for a bullet or a death text: counts its finish calls per life.
class Finisher final : public engine::Component {
public:
    int finished = 0;
    std::vector<std::string>* ends = nullptr; // notes the object's name at each finish
    std::function<void()> then;
    void InvokeFinishDuration() {
        ++finished;
        if (ends)
            ends->push_back(Owner().Name());
        if (then)
            then();
    }
};

class TimerTest : public GameRootFixture {
protected:
    void SetUp() override {
        GameRootFixture::SetUp();
        game->RecordInstance();
    }
    Finisher& Make(const std::string& name) {
        return engine.ActiveScene().Create(name).AddComponent<Finisher>();
    }
};

TEST_F(TimerTest, EntriesExpireOnScaledTimeAndOnlyLiveObjectsOfTheSameLifeAreCalledBack) {
    Finisher& alive = Make("alive");
    Finisher& destroyed = Make("destroyed");
    Finisher& released = Make("released");
    Finisher& reused = Make("reused");
    timer->AddInvokeTimers(alive, 0.5f);
    timer->AddMonsterBulletTimers(destroyed, 0.5f);
    timer->AddDeathWordsTimers(released, 0.5f);
    timer->AddDeathWordsTimers(reused, 0.5f);
    destroyed.Owner().Destroy();
    released.Owner().BumpPoolGeneration(); // back in its pool
    reused.Owner().BumpPoolGeneration();   // back in its pool ...
    reused.Owner().BumpPoolGeneration();   // ... and out again for a new life

    engine.GetTime().SetScale(0);
    engine.RunFrames(120);
    EXPECT_EQ(alive.finished, 0);
    EXPECT_EQ(timer->heroBulletTimers.size(), 1u);

    engine.GetTime().SetScale(1);
    engine.RunFrames(29);
    EXPECT_EQ(alive.finished, 0);
    engine.RunFrames(2);
    EXPECT_EQ(alive.finished, 1);
    EXPECT_EQ(released.finished, 0);
    EXPECT_EQ(reused.finished, 0);
    EXPECT_TRUE(timer->heroBulletTimers.empty());
    EXPECT_TRUE(timer->monsterBulletTimers.empty());
    EXPECT_TRUE(timer->deathWordsTimers.empty());

    // The reused object's new life gets its own entry and its own call.
    timer->AddDeathWordsTimers(reused, 0.25f);
    engine.RunFrames(16);
    EXPECT_EQ(reused.finished, 1);
}

// The ends of one frame run from the last entry to the first; the others keep their order; an entry added by
// an end is not counted down in that frame.
TEST_F(TimerTest, EndsOfOneFrameRunLastFirstAndAnEntryAddedByAnEndWaitsItsWholeTime) {
    std::vector<std::string> ends;
    std::map<std::string, Finisher*> made;
    for (const auto& [name, life] : std::vector<std::pair<std::string, float>>{
             {"a", 0.1f}, {"b", 0.5f}, {"c", 0.1f}, {"d", 0.3f}, {"e", 0.1f}}) {
        Finisher& f = Make(name);
        f.ends = &ends;
        timer->AddInvokeTimers(f, life);
        made[name] = &f;
    }
    Finisher& late = Make("late");
    late.ends = &ends;
    made["c"]->then = [&] { timer->AddInvokeTimers(late, 0.05f); };
    auto listed = [&] {
        std::vector<engine::Component*> targets;
        for (const ::Timer::Entry& entry : timer->heroBulletTimers)
            targets.push_back(entry.target.Get());
        return targets;
    };
    engine.Tick(0.1f);
    EXPECT_EQ(ends, (std::vector<std::string>{"e", "c", "a"}));
    EXPECT_EQ(listed(), (std::vector<engine::Component*>{made["b"], made["d"], &late}));
    EXPECT_FLOAT_EQ(timer->heroBulletTimers.back().Duration, 0.05f);
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    engine.Tick(0.25f);
    EXPECT_EQ(ends, (std::vector<std::string>{"e", "c", "a", "late", "d", "b"}));
    EXPECT_TRUE(timer->heroBulletTimers.empty());
}

TEST_F(TimerTest, DestroyEntriesDestroyTheObjectOnlyInItsLife) {
    engine::GameObject& effect = engine.ActiveScene().Create("effect");
    engine::GameObject& pooled = engine.ActiveScene().Create("pooled");
    engine::Handle<engine::GameObject> effectHandle(effect);
    engine::Handle<engine::GameObject> pooledHandle(pooled);
    timer->AddDestroyTimers(effect, 0.25f);
    timer->AddDestroyTimers(pooled, 0.25f);
    pooled.BumpPoolGeneration();
    engine.RunFrames(15);
    EXPECT_TRUE(effectHandle.Alive());
    engine.RunFrames(1);
    EXPECT_FALSE(effectHandle.Alive());
    EXPECT_TRUE(pooledHandle.Alive());
    EXPECT_TRUE(timer->DestroyTimers.empty());
}

TEST_F(TimerTest, IdleTalkEveryThreeSecondsStandsStillWhilePaused) {
    Listen({GameEvents::NPCxiaobing_Talk, GameEvents::NPCdafashi_Talk, GameEvents::NPCmerchant_Talk,
            GameEvents::NPCmeinv_Talk});
    timerRandom->Push(2).Push(0).Push(3);
    engine.GetTime().SetScale(0);
    engine.RunFrames(600);
    EXPECT_TRUE(journal->empty());
    engine.GetTime().SetScale(1);
    engine.Tick(2.5f);
    EXPECT_TRUE(journal->empty());
    engine.Tick(0.5f);
    engine.Tick(3.0f);
    engine.Tick(4.0f); // a long frame sends once and does not carry the overshoot
    engine.Tick(2.5f);
    EXPECT_EQ(*journal,
              (std::vector<std::string>{"NPCmerchant_Talk:", "NPCxiaobing_Talk:", "NPCmeinv_Talk:"}));
    EXPECT_EQ(timerRandom->Remaining(), 0u);
}

} // namespace
} // namespace gamecore_test
