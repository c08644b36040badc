#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class IRandom;
} // namespace engine

// Lifetime countdowns of bullets, death texts and effects, and the idle talk every 3 s, on scaled time.
// An entry remembers the life of the object it was made for: once that object is destroyed, or has gone back
// to its pool (and perhaps come out again), the entry expires without calling into the new life.
class Timer final : public engine::Component {
public:
    struct Entry {
        engine::LifeHandle<engine::Component> target;
        float Duration = 0; // seconds left
        // The target's end (its InvokeFinishDuration), called only while the target lives in the same life.
        // A plain function: an entry is made per shot and holds nothing on the heap.
        void (*OnDurationFinished)(engine::Component& target) = nullptr;
    };
    struct DestroyTimer {
        engine::LifeHandle<engine::GameObject> target;
        float Duration = 0;
    };

    static constexpr float kIdleTalkInterval = 3;

    // Each idle talk draws its event with a new generator forked from this one.
    explicit Timer(std::unique_ptr<engine::IRandom> random);
    ~Timer() override;

    // A hero bullet's lifetime; at its end the bullet's InvokeFinishDuration.
    template <class THeroBullet> void AddInvokeTimers(THeroBullet& heroBullet, float duration) {
        Add(heroBulletTimers, heroBullet, duration);
    }
    template <class TMonsterBullet>
    void AddMonsterBulletTimers(TMonsterBullet& monsterBullet, float duration) {
        Add(monsterBulletTimers, monsterBullet, duration);
    }
    template <class TDeathWords> void AddDeathWordsTimers(TDeathWords& deathWords, float duration) {
        Add(deathWordsTimers, deathWords, duration);
    }
    // Destroys the object after duration seconds of game time, if it still exists in the same life.
    void AddDestroyTimers(engine::GameObject& object, float duration);

    // Seconds to the next idle talk.
    float timer = kIdleTalkInterval;
    std::vector<Entry> heroBulletTimers;
    std::vector<Entry> monsterBulletTimers;
    std::vector<Entry> deathWordsTimers;
    std::vector<DestroyTimer> DestroyTimers;

    int UpdateOrder() const override;
    std::string TypeName() const override { return "Timer"; }

protected:
    void Update() override;

private:
    template <class T> static void Add(std::vector<Entry>& list, T& target, float duration) {
        list.push_back(
            Entry{engine::LifeHandle<engine::Component>(target), duration,
                  [](engine::Component& alive) { static_cast<T&>(alive).InvokeFinishDuration(); }});
    }
    static void Walk(std::vector<Entry>& list, std::vector<Entry>& finished, float dt, const char* kind);
    void WalkDestroyTimers(float dt);
    void IdleTalk(float dt);

    std::unique_ptr<engine::IRandom> _random;
    std::vector<Entry> _finished;                 // a walk's ended entries; reused
    std::vector<engine::GameObject*> _dueObjects; // within one walk only
};
