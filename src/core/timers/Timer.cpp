#include "core/timers/Timer.h"

#include "core/events/GameEvents.h"
#include "core/game/FrameOrder.h"
#include "core/game/Game.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/util/Random.h"

#include <exception>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::string_view IdleTalkEvents[] = {
    GameEvents::NPCxiaobing_Talk,
    GameEvents::NPCdafashi_Talk,
    GameEvents::NPCmerchant_Talk,
    GameEvents::NPCmeinv_Talk,
};

} // namespace

Timer::Timer(std::unique_ptr<engine::IRandom> random) : _random(std::move(random)) {
    if (!_random)
        throw std::invalid_argument("Timer needs a random generator");
}

Timer::~Timer() = default;

int Timer::UpdateOrder() const {
    return FrameOrder::Timer;
}

void Timer::AddDestroyTimers(engine::GameObject& object, float duration) {
    DestroyTimers.push_back(DestroyTimer{engine::LifeHandle<engine::GameObject>(object), duration});
}

void Timer::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    Walk(heroBulletTimers, _finished, dt, "hero bullet");
    Walk(monsterBulletTimers, _finished, dt, "monster bullet");
    Walk(deathWordsTimers, _finished, dt, "death words");
    WalkDestroyTimers(dt);
    IdleTalk(dt);
}

// Last to first. The finished entries leave the list (the others keep their order, in one pass) before any
// of their callbacks runs, so entries a callback adds (appended at the end) are not walked this frame and no
// reference into the list is held across a call.
void Timer::Walk(std::vector<Entry>& list, std::vector<Entry>& finished, float dt, const char* kind) {
    finished.clear();
    // The list does not change during the pass (nothing is called): its size and place are read once.
    const std::size_t count = list.size();
    Entry* const entries = list.data();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        const float left = entry.Duration - dt;
        if (left > 0) {
            // A kept entry that moves takes its new time with the move: storing the time first and then
            // reading the whole entry back would wait for that store on every entry after the first ended
            // one.
            if (kept != i) {
                Entry& to = entries[kept];
                to.target = entry.target;
                to.OnDurationFinished = entry.OnDurationFinished;
                to.Duration = left;
            } else {
                entry.Duration = left;
            }
            ++kept;
        } else {
            entry.Duration = left;
            finished.push_back(std::move(entry));
        }
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    for (std::size_t i = finished.size(); i-- > 0;) {
        Entry& entry = finished[i];
        engine::Component* target = entry.target.Get();
        if (!target || !entry.OnDurationFinished)
            continue;
        try {
            entry.OnDurationFinished(*target);
        } catch (...) {
            engine::Log::Exception(std::string("Timer: end of a ") + kind + " lifetime",
                                   std::current_exception());
        }
    }
    finished.clear();
}

void Timer::WalkDestroyTimers(float dt) {
    // Last to first, the others keeping their order in one pass.
    _dueObjects.clear();
    const std::size_t count = DestroyTimers.size();
    DestroyTimer* const entries = DestroyTimers.data();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        DestroyTimer& entry = entries[i];
        const float left = entry.Duration - dt;
        if (left > 0) {
            if (kept != i) { // the new time goes with the move (as in Walk)
                entries[kept].target = entry.target;
                entries[kept].Duration = left;
            } else {
                entry.Duration = left;
            }
            ++kept;
        } else if (engine::GameObject* object = entry.target.Get()) {
            _dueObjects.push_back(object);
        }
    }
    DestroyTimers.erase(DestroyTimers.begin() + static_cast<std::ptrdiff_t>(kept), DestroyTimers.end());
    for (std::size_t i = _dueObjects.size(); i-- > 0;)
        _dueObjects[i]->Destroy();
    _dueObjects.clear();
}

void Timer::IdleTalk(float dt) {
    timer -= dt;
    if (timer > 0)
        return;
    timer = kIdleTalkInterval;
    const int pick = _random->NextOfFork(0, 4);
    Game::SendEvent(IdleTalkEvents[pick]);
}
