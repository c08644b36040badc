#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/base/Engine.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace engine {
AnimatorSystem& AnimatorSystem::Of(Engine& engine) {
    if (auto* system = engine.FindSystem<AnimatorSystem>())
        return *system;
    return engine.AddSystem<AnimatorSystem>(FramePhase::Animations);
}

AnimatorSystem::PendingEnd* AnimatorSystem::Waiting(const Animator& animator, std::uint64_t place) {
    if (place == kNoPlace || place < _inOrderBase + _inOrderHead || place - _inOrderBase >= _inOrder.size())
        return nullptr;
    PendingEnd& end = _inOrder[static_cast<std::size_t>(place - _inOrderBase)];
    return end.animator.Key() == &animator ? &end : nullptr;
}

void AnimatorSystem::ScheduleEnd(Animator& animator, double due, std::uint64_t order, std::uint64_t token,
                                 std::uint64_t& place) {
    if (PendingEnd* waiting = Waiting(animator, place)) {
        const std::size_t i = static_cast<std::size_t>(place - _inOrderBase);
        const bool afterPrevious = i == _inOrderHead || _inOrder[i - 1].due <= due;
        const bool beforeNext = i + 1 == _inOrder.size() || due <= _inOrder[i + 1].due;
        if (afterPrevious && beforeNext) {
            waiting->due = due;
            waiting->order = order;
            waiting->token = token;
            return;
        }
        waiting->animator = Handle<Animator>(); // stale: dropped without a visit to the animator
    }
    PendingEnd end{due, order, token, Handle<Animator>(animator)};
    if (_inOrderHead == _inOrder.size() || _inOrder.back().due <= due) {
        place = _inOrderBase + _inOrder.size();
        _inOrder.push_back(std::move(end));
        return;
    }
    place = kNoPlace;
    _pending.push_back(std::move(end));
    std::push_heap(_pending.begin(), _pending.end(), LaterDue);
}

void AnimatorSystem::CancelEnd(const Animator& animator, std::uint64_t& place) {
    if (PendingEnd* waiting = Waiting(animator, place))
        waiting->animator = Handle<Animator>();
    place = kNoPlace;
}

bool AnimatorSystem::TakeDue() {
    const bool queued = _inOrderHead < _inOrder.size() && _inOrder[_inOrderHead].due <= _clock;
    const bool heaped = !_pending.empty() && _pending.front().due <= _clock;
    if (queued && (!heaped || _inOrder[_inOrderHead].due <= _pending.front().due)) {
        _dueNow.push_back(std::move(_inOrder[_inOrderHead]));
        if (++_inOrderHead == _inOrder.size()) {
            _inOrderBase += _inOrder.size();
            _inOrder.clear(); // keeps its room
            _inOrderHead = 0;
        }
        return true;
    }
    if (!heaped)
        return false;
    std::pop_heap(_pending.begin(), _pending.end(), LaterDue);
    _dueNow.push_back(std::move(_pending.back()));
    _pending.pop_back();
    return true;
}

void AnimatorSystem::SortByOrder() {
    // A radix sort on the order's bytes above the lowest order, as many as the orders span: a frame's ends
    // come in no pattern of wake order, on which a comparison sort's branches mostly guess wrong. Each pass
    // is stable, so equal orders keep their places' order.
    std::uint64_t low = std::numeric_limits<std::uint64_t>::max(), high = 0;
    for (const auto& [order, place] : _byOrder) {
        low = std::min(low, order);
        high = std::max(high, order);
    }
    const std::uint64_t span = high - low;
    _byOrderSpare.resize(_byOrder.size());
    for (unsigned shift = 0; shift < 64 && (span >> shift) != 0; shift += 8) {
        auto digit = [low, shift](std::uint64_t order) {
            return static_cast<std::size_t>(((order - low) >> shift) & 0xFF);
        };
        std::array<std::size_t, 256> starts{};
        for (const auto& entry : _byOrder)
            ++starts[digit(entry.first)];
        std::size_t at = 0;
        for (std::size_t& start : starts)
            at += std::exchange(start, at);
        for (const auto& entry : _byOrder)
            _byOrderSpare[starts[digit(entry.first)]++] = entry;
        _byOrder.swap(_byOrderSpare);
    }
}

void AnimatorSystem::Run(Engine& engine) {
    const float dt = engine.GetTime().DeltaTime();
    if (!(dt > 0))
        return; // time scale 0: every play holds
    _clock += static_cast<double>(dt);
    _dueNow.clear();
    while (TakeDue()) {
    }
    // The taken front of the queue goes once it is the larger half, so the queue's room stays bounded.
    if (_inOrderHead > 0 && 2 * _inOrderHead >= _inOrder.size()) {
        _inOrder.erase(_inOrder.begin(), _inOrder.begin() + static_cast<std::ptrdiff_t>(_inOrderHead));
        _inOrderBase += _inOrderHead;
        _inOrderHead = 0;
    }
    // In wake order; the sort moves (order, place) pairs, not the ends.
    _byOrder.clear();
    for (std::size_t i = 0; i < _dueNow.size(); ++i)
        _byOrder.emplace_back(_dueNow[i].order, i);
    if (!std::is_sorted(_byOrder.begin(), _byOrder.end()))
        SortByOrder();
    // An end handler may destroy, hide or replay any animator: each is checked when its turn comes. Ends it
    // schedules wait for a later frame. The reads of the ends to come are asked for ahead, each as soon as
    // its address is known and far enough ahead for the memory to answer before the end's turn (a prefetch
    // of a freed one is harmless: it is not read): the life words kLifeAhead ends on, the animators'
    // lines kLinesAhead on, for the animator kObjectAhead on, alive by then, its object and first
    // receiver, and kReceiverAhead on what its receivers' handlers read.
    constexpr std::size_t kLifeAhead = 5, kLinesAhead = 3, kObjectAhead = 2, kReceiverAhead = 1;
    const std::size_t ends = _byOrder.size();
    auto at = [this](std::size_t k) -> const PendingEnd& { return _dueNow[_byOrder[k].second]; };
    auto ask = [&](std::size_t k) {
        if (k + kLifeAhead < ends)
            __builtin_prefetch(at(k + kLifeAhead).animator.LifeAddress());
        if (k + kLinesAhead < ends)
            Animator::PrefetchLines(at(k + kLinesAhead).animator.Key());
        if (k + kObjectAhead < ends)
            if (const Animator* ahead = at(k + kObjectAhead).animator.Get())
                ahead->PrefetchEnd();
        if (k + kReceiverAhead < ends)
            if (const Animator* ahead = at(k + kReceiverAhead).animator.Get())
                ahead->PrefetchEndReceivers();
    };
    // The stages before the first end: as if ends -kLifeAhead .. -1 had been taken.
    for (std::size_t k = 0; k < std::min(ends, kLifeAhead); ++k)
        __builtin_prefetch(at(k).animator.LifeAddress());
    for (std::size_t k = 0; k < std::min(ends, kLinesAhead); ++k)
        Animator::PrefetchLines(at(k).animator.Key());
    for (std::size_t k = 0; k < std::min(ends, kObjectAhead); ++k)
        if (const Animator* animator = at(k).animator.Get())
            animator->PrefetchEnd();
    for (std::size_t k = 0; k < std::min(ends, kReceiverAhead); ++k)
        if (const Animator* animator = at(k).animator.Get())
            animator->PrefetchEndReceivers();
    for (std::size_t k = 0; k < ends; ++k) {
        ask(k);
        const PendingEnd& end = at(k);
        if (Animator* animator = end.animator.Get())
            animator->EndPlay(end.token);
    }
    _dueNow.clear();
}

} // namespace engine
