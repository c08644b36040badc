#pragma once

#include "engine/base/Lifetime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// The part of an event a Subscription can reach after the event object itself is gone.
class EventCoreBase {
public:
    virtual ~EventCoreBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
} // namespace detail

// A handler's registration. Removes the handler when reset or destroyed; Release() keeps the handler for
// the event's whole life. Outliving the event is safe.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, std::uint64_t id)
        : _core(std::move(core)), _id(id) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : _core(std::move(other._core)), _id(other._id) {
        other._id = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _core = std::move(other._core);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    // A copy is an empty token: a copied component subscribes on its own (in its Awake).
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) = delete;

    // Removes the handler now (a removed handler not yet called in a running raise is skipped).
    void Reset() {
        if (_id != 0) {
            if (auto core = _core.lock())
                core->Remove(_id);
        }
        _core.reset();
        _id = 0;
    }
    // Forgets the token; the handler stays for the event's life.
    void Release() {
        _core.reset();
        _id = 0;
    }
    bool Active() const { return _id != 0 && !_core.expired(); }

private:
    std::weak_ptr<detail::EventCoreBase> _core;
    std::uint64_t _id = 0;
};

// A multicast notification. Handlers run in add order; the same callable added twice runs twice.
// During a raise: an add takes effect from the next outermost raise, a remove at once; nested raises are
// allowed; a handler's exception ends the raise and reaches the raiser. A raise allocates nothing: removes
// leave tombstones that are compacted when the outermost raise ends. Frame thread only.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    // A copy starts with no handlers (a copied component's events are its own).
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler fn) { return Subscribe(Lifetime(), std::move(fn)); }
    // The handler is inert, and pruned, once the owner's lifetime has ended.
    Subscription Subscribe(Lifetime owner, Handler fn) {
        std::uint64_t id = _core->Add(std::move(owner), std::move(fn));
        return Subscription(std::weak_ptr<detail::EventCoreBase>(_core), id);
    }

    void Raise(Args... args) {
        std::shared_ptr<Core> core = _core; // keeps the list alive if a handler destroys the event
        core->Raise(args...);
    }

    // Runs the handlers, then removes exactly those that were there when it began (also when one throws);
    // handlers added meanwhile stay. For one-shot completion lists.
    void RaiseThenClear(Args... args) {
        std::shared_ptr<Core> core = _core;
        core->RaiseThenClear(args...);
    }

    // Removes every handler (those not yet called in a running raise are skipped).
    void Clear() { _core->Clear(); }
    // Live handlers, including adds waiting for the next raise.
    int Count() const { return _core->Count(); }

private:
    struct Slot {
        std::uint64_t id;
        Lifetime life;
        Handler fn;
        bool removed = false;
    };

    class Core final : public detail::EventCoreBase {
    public:
        std::uint64_t Add(Lifetime life, Handler fn) {
            std::uint64_t id = ++_nextId;
            (_depth > 0 ? _pending : _slots).push_back(Slot{id, std::move(life), std::move(fn)});
            return id;
        }

        void Remove(std::uint64_t id) override {
            for (auto* list : {&_slots, &_pending}) {
                for (auto& slot : *list) {
                    if (slot.id == id && !slot.removed) {
                        Tombstone(slot);
                        CompactIfIdle();
                        return;
                    }
                }
            }
        }

        void Clear() {
            for (auto& slot : _slots)
                Tombstone(slot);
            for (auto& slot : _pending)
                Tombstone(slot);
            CompactIfIdle();
        }

        int Count() const {
            int n = 0;
            for (const auto* list : {&_slots, &_pending})
                for (const auto& slot : *list)
                    n += (!slot.removed && slot.life.Alive()) ? 1 : 0;
            return n;
        }

        void Raise(Args&... args) {
            struct DepthGuard {
                Core& core;
                explicit DepthGuard(Core& c) : core(c) { ++core._depth; }
                ~DepthGuard() {
                    if (--core._depth == 0)
                        core.Compact();
                }
            } guard(*this);
            // Slots never move during a raise (adds go to _pending), so the index walk is stable.
            const std::size_t count = _slots.size();
            for (std::size_t i = 0; i < count; ++i) {
                Slot& slot = _slots[i];
                if (slot.removed)
                    continue;
                if (!slot.life.Alive()) {
                    Tombstone(slot);
                    continue;
                }
                slot.fn(args...);
            }
        }

        void RaiseThenClear(Args&... args) {
            const std::uint64_t lastBefore = _nextId;
            struct ClearGuard {
                Core& core;
                std::uint64_t last;
                ~ClearGuard() {
                    for (auto* list : {&core._slots, &core._pending})
                        for (auto& slot : *list)
                            if (slot.id <= last && !slot.removed)
                                core.Tombstone(slot);
                    core.CompactIfIdle();
                }
            } clear{*this, lastBefore};
            Raise(args...);
        }

    private:
        void Tombstone(Slot& slot) {
            slot.removed = true;
            _dirty = true;
        }
        void CompactIfIdle() {
            if (_depth == 0)
                Compact();
        }

        void Compact() {
            if (_dirty) {
                std::erase_if(_slots, [](const Slot& s) { return s.removed; });
                std::erase_if(_pending, [](const Slot& s) { return s.removed; });
                _dirty = false;
            }
            if (!_pending.empty()) {
                for (auto& slot : _pending)
                    _slots.push_back(std::move(slot));
                _pending.clear();
            }
        }

        std::vector<Slot> _slots;
        std::vector<Slot> _pending;
        std::uint64_t _nextId = 0;
        int _depth = 0;
        bool _dirty = false;
    };

    std::shared_ptr<Core> _core;
};

} // namespace engine
