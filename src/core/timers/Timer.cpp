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
    Walk(heroBulletTimers, dt, "hero bullet");
    Walk(monsterBulletTimers, dt, "monster bullet");
    Walk(deathWordsTimers, dt, "death words");
    WalkDestroyTimers(dt);
    IdleTalk(dt);
}

// Last to first. A finished entry leaves the list before its callback runs, so entries the callback adds
// (appended at the end) are not walked this frame and no reference into the list is held across the call.
void Timer::Walk(std::vector<Entry>& list, float dt, const char* kind) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size())
            continue;
        Entry& entry = list[i];
        entry.Duration -= dt;
        if (entry.Duration > 0)
            continue;
        Entry finished = std::move(entry);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (!finished.target.Alive() || !finished.OnDurationFinished)
            continue;
        try {
            finished.OnDurationFinished();
        } catch (...) {
            engine::Log::Exception(std::string("Timer: end of a ") + kind + " lifetime",
                                   std::current_exception());
        }
    }
}

void Timer::WalkDestroyTimers(float dt) {
    for (std::size_t i = DestroyTimers.size(); i-- > 0;) {
        DestroyTimer& entry = DestroyTimers[i];
        entry.Duration -= dt;
        if (entry.Duration > 0)
            continue;
        engine::GameObject* object = entry.target.Get();
        DestroyTimers.erase(DestroyTimers.begin() + static_cast<std::ptrdiff_t>(i));
        if (object)
            object->Destroy();
    }
}

void Timer::IdleTalk(float dt) {
    timer -= dt;
    if (timer > 0)
        return;
    timer = kIdleTalkInterval;
    const int pick = _random->Fork()->Next(4);
    Game::SendEvent(IdleTalkEvents[pick]);
}
