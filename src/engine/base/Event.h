#pragma once

#include "engine/base/Lifetime.h"
#include "engine/util/InlineVector.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Memory for event cores: blocks of one size kept per thread for reuse (cores come and go with every
// bullet), the heap for anything else. Plain new and delete under the address sanitizer, so it still sees
// every block.
void* TakeEventCoreBlock(std::size_t size);
void GiveEventCoreBlock(void* block, std::size_t size) noexcept;
// Room for a core in a block (the block's last bytes keep its slot of the life table between cores).
inline constexpr std::size_t kEventCoreRoom = 240;

// A core's slot of the life table. A core in a reused block keeps the block's slot: its end moves the slot's
// serial on (no token of it matches afterwards) and leaves the slot with the block for the next core there,
// so making a core takes nothing from the table's store. The block gives the slot back when it is freed.
// Under the address sanitizer (plain blocks) each core takes and gives back its own slot.
struct CoreLife {
    std::uint64_t word;
    std::uint32_t slot;
};
CoreLife BeginCoreLife(void* core);
void EndCoreLife(void* core, CoreLife life) noexcept;

// The part of an event its Subscriptions reach, made at the first subscription. Tokens keep its address
// and a token of its life, never a reference count: a reset reaches it only while it exists. Once the
// event object is gone (Orphaned) its handlers are dropped and a reset removes nothing.
class EventCoreBase {
public:
    static void* operator new(std::size_t size) { return TakeEventCoreBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { GiveEventCoreBlock(block, size); }

    EventCoreBase() : _life(BeginCoreLife(this)) {}
    EventCoreBase(const EventCoreBase&) = delete;
    EventCoreBase& operator=(const EventCoreBase&) = delete;
    virtual ~EventCoreBase() { EndCoreLife(this, _life); }
    virtual void Remove(std::uint64_t id) = 0;
    bool Orphaned() const { return _orphaned; }
    LifeToken Life() const { return LifeToken{_life.word, _life.slot}; }
    // Whether the token is of this core's life (the core must exist: e.g. the one raising).
    bool Holds(LifeToken token) const {
        const LifeToken own = Life();
        return own.word == token.word && own.slot == token.slot;
    }

protected:
    bool _orphaned = false;

private:
    CoreLife _life;
};

// The innermost core raising on this thread (null outside a raise). It exists for the whole raise, so a
// token of it is checked against the core itself, without reading the life table: a unit's end handler
// resetting its own subscription is the common case.
inline constinit thread_local const EventCoreBase* t_raisingCore = nullptr;

// A handler: any callable taking the event's arguments. Callables up to kInline bytes (a lambda capturing
// `this` and a handle or a Lifetime) are kept inside, larger ones on the heap. Moved, never copied.
template <class... Args> class EventHandler {
public:
    static constexpr std::size_t kInline = 48;

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, EventHandler>>>
    explicit EventHandler(F&& fn) {
        using Fn = std::decay_t<F>;
        if constexpr (sizeof(Fn) <= kInline && alignof(Fn) <= alignof(void*) &&
                      std::is_nothrow_move_constructible_v<Fn>) {
            ::new (static_cast<void*>(_buffer)) Fn(std::forward<F>(fn));
            _ops = &kInlineOps<Fn>;
        } else {
            ::new (static_cast<void*>(_buffer)) Fn*(new Fn(std::forward<F>(fn)));
            _ops = &kHeapOps<Fn>;
        }
    }
    EventHandler(EventHandler&& other) noexcept : _ops(other._ops) {
        _ops->move(other._buffer, _buffer);
        other._ops = &kMovedFrom;
    }
    EventHandler& operator=(EventHandler&& other) noexcept {
        if (this != &other) {
            if (_ops->destroy)
                _ops->destroy(_buffer);
            _ops = other._ops;
            _ops->move(other._buffer, _buffer);
            other._ops = &kMovedFrom;
        }
        return *this;
    }
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;
    ~EventHandler() {
        if (_ops->destroy) // null for a callable kept inside that needs no destruction (the usual lambda)
            _ops->destroy(_buffer);
    }

    void operator()(Args&... args) { _ops->call(_buffer, args...); }

private:
    struct Ops {
        void (*call)(void* buffer, Args&... args);
        void (*move)(void* from, void* to); // leaves `from` destroyed
        void (*destroy)(void* buffer);      // null when there is nothing to destroy
    };
    // What a moved-from handler holds: nothing to move or destroy (never called).
    static constexpr Ops kMovedFrom{[](void*, Args&...) {}, [](void*, void*) {}, nullptr};
    template <class Fn>
    static constexpr Ops kInlineOps{
        [](void* buffer, Args&... args) { (*static_cast<Fn*>(buffer))(static_cast<Args>(args)...); },
        [](void* from, void* to) {
            Fn& source = *static_cast<Fn*>(from);
            ::new (to) Fn(std::move(source));
            source.~Fn();
        },
        std::is_trivially_destructible_v<Fn> ? nullptr
                                             : +[](void* buffer) { static_cast<Fn*>(buffer)->~Fn(); }};
    template <class Fn>
    static constexpr Ops kHeapOps{
        [](void* buffer, Args&... args) { (**static_cast<Fn**>(buffer))(static_cast<Args>(args)...); },
        [](void* from, void* to) { ::new (to) Fn*(*static_cast<Fn**>(from)); },
        [](void* buffer) { delete *static_cast<Fn**>(buffer); }};

    // The table first: a raise reads it and the capture's first bytes, next to the slot's other fields.
    const Ops* _ops;
    alignas(void*) unsigned char _buffer[kInline];
};

} // namespace detail

// A handler's registration. Removes the handler when reset or destroyed; Release() keeps the handler for
// the event's whole life. Outliving the event is safe. Plain data: no reference counts.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(detail::EventCoreBase& core, std::uint64_t id) : _core(&core), _life(core.Life()), _id(id) {}
    ~Subscription() { Reset(); }
    // Moves copy the token field by field: a token made just before is still in the store queue, and a
    // block copy of it would wait for the stores to land.
    Subscription(Subscription&& other) noexcept : _core(other._core), _id(other._id) {
        _life.word = other._life.word;
        _life.slot = other._life.slot;
        other._id = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _core = other._core;
            _life.word = other._life.word;
            _life.slot = other._life.slot;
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
        if (_id != 0 && (OfRaisingCore() || _life.Alive()))
            _core->Remove(_id);
        _id = 0;
    }
    // Forgets the token; the handler stays for the event's life.
    void Release() { _id = 0; }
    bool Active() const { return _id != 0 && _life.Alive() && !_core->Orphaned(); }
    // Where the event's core was while the token was live, for fetching ahead only (never read through:
    // it may be gone); null for an empty token.
    const void* CoreAddress() const { return _id != 0 ? _core : nullptr; }

private:
    // The core raising now is this token's own (same address and same life): alive, no table read.
    bool OfRaisingCore() const { return _core == detail::t_raisingCore && _core->Holds(_life); }

    detail::EventCoreBase* _core = nullptr; // read only while _life is alive
    detail::LifeToken _life;
    std::uint64_t _id = 0;
};

// A multicast notification. Handlers run in add order; the same callable added twice runs twice.
// During a raise: an add takes effect from the next outermost raise, a remove at once; nested raises are
// allowed; a handler's exception ends the raise and reaches the raiser. A raise allocates nothing: removes
// leave tombstones that are compacted when the outermost raise ends. An event nobody subscribed to holds
// nothing; the first subscription makes its core (a reused block), later small handlers allocate nothing
// once the list has room (see EventHandler). Frame thread only.
template <class... Args> class Event {
public:
    Event() = default;
    // A copy starts with no handlers (a copied component's events are its own).
    Event(const Event&) {}
    Event& operator=(const Event&) = delete;
    // The handlers go with the event (at the end of a raise that is running); tokens remove nothing after.
    ~Event() {
        if (_core) {
            Core& core = *_core;
            core.Orphan(std::move(_core));
        }
    }

    // `fn` is any callable taking the arguments (as a std::function<void(Args...)> would).
    template <class F> Subscription Subscribe(F&& fn) { return Subscribe(Lifetime(), std::forward<F>(fn)); }
    // The handler is inert, and pruned, once the owner's lifetime has ended.
    template <class F> Subscription Subscribe(Lifetime owner, F&& fn) {
        if (!_core)
            _core.reset(new Core); // default-initialised: the slot storage is left as it is
        std::uint64_t id = _core->Add(std::move(owner), std::forward<F>(fn));
        return Subscription(*_core, id);
    }

    void Raise(Args... args) {
        if (!_core)
            return;
        // A handler may destroy the event: the core then keeps itself until this raise ends.
        Core& core = *_core;
        core.Raise(args...);
    }

    // Runs the handlers, then removes exactly those that were there when it began (also when one throws);
    // handlers added meanwhile stay. For one-shot completion lists.
    void RaiseThenClear(Args... args) {
        if (!_core)
            return;
        // Its clean-up runs inside the raise, so it reaches the core also if the event went meanwhile.
        Core& core = *_core;
        core.RaiseThenClear(args...);
    }

    // Removes every handler (those not yet called in a running raise are skipped).
    void Clear() {
        if (_core)
            _core->Clear();
    }
    // Live handlers, including adds waiting for the next raise.
    int Count() const { return _core ? _core->Count() : 0; }
    // Asks the memory for what a raise reads first (the core's lines), for a caller about to raise. Always
    // inlined: a call of it counts as having no effect, and a caller not inlining it would drop it.
    [[gnu::always_inline]] void PrefetchRaise() const {
        if (const auto* at = reinterpret_cast<const char*>(_core.get())) {
            __builtin_prefetch(at);
            __builtin_prefetch(at + 64);
            __builtin_prefetch(at + 128);
        }
    }

private:
    using Handler = detail::EventHandler<Args...>;
    // What a raise reads (removed, life, fn) sits together right after the id.
    struct Slot {
        template <class F>
        Slot(std::uint64_t id_, Lifetime life_, F&& fn_)
            : id(id_), life(std::move(life_)), fn(std::forward<F>(fn_)) {}
        std::uint64_t id;
        bool removed = false;
        Lifetime life;
        Handler fn;
    };

    class Core final : public detail::EventCoreBase {
    public:
        // The handler is made in its slot (no move through its table).
        template <class F> std::uint64_t Add(Lifetime life, F&& fn) {
            std::uint64_t id = ++_nextId;
            if (_depth > 0)
                _pending.emplace_back(id, std::move(life), std::forward<F>(fn));
            else
                _slots.emplace_back(id, std::move(life), std::forward<F>(fn));
            return id;
        }

        void Remove(std::uint64_t id) override {
            if (TombstoneId(_slots, id) || TombstoneId(_pending, id))
                CompactIfIdle();
        }

        void Clear() {
            TombstoneAll(_slots);
            TombstoneAll(_pending);
            CompactIfIdle();
        }

        // The event object is going. During a raise the core keeps itself (self) until the outermost raise
        // ends; otherwise it goes now with its handlers.
        void Orphan(std::unique_ptr<Core> self) {
            _orphaned = true;
            if (_depth > 0)
                _self = std::move(self);
        }

        int Count() const { return CountLive(_slots) + CountLive(_pending); }

        void Raise(Args&... args) { RaiseClearing(0, args...); }

        // `clearUpTo`: after the handlers, remove those with ids up to it (RaiseThenClear), also on a throw.
        void RaiseClearing(std::uint64_t clearUpTo, Args&... args) {
            struct DepthGuard {
                Core& core;
                std::uint64_t clearUpTo;
                const detail::EventCoreBase* outer = detail::t_raisingCore;
                DepthGuard(Core& c, std::uint64_t clear) : core(c), clearUpTo(clear) {
                    ++core._depth;
                    detail::t_raisingCore = &core;
                }
                ~DepthGuard() {
                    detail::t_raisingCore = outer;
                    if (clearUpTo != 0) {
                        core.TombstoneUpTo(core._slots, clearUpTo);
                        core.TombstoneUpTo(core._pending, clearUpTo);
                    }
                    if (--core._depth == 0) {
                        core.Compact();
                        // May free the core (its event went during the raise): nothing reads it after.
                        std::unique_ptr<Core> self = std::move(core._self);
                    }
                }
            } guard(*this, clearUpTo);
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
            if (_nextId != 0)
                RaiseClearing(_nextId, args...);
        }

    private:
        void Tombstone(Slot& slot) {
            slot.removed = true;
            _dirty = true;
        }
        template <class List> bool TombstoneId(List& list, std::uint64_t id) {
            for (auto& slot : list) {
                if (slot.id == id && !slot.removed) {
                    Tombstone(slot);
                    return true;
                }
            }
            return false;
        }
        template <class List> void TombstoneAll(List& list) {
            for (auto& slot : list)
                Tombstone(slot);
        }
        template <class List> void TombstoneUpTo(List& list, std::uint64_t last) {
            for (auto& slot : list)
                if (slot.id <= last && !slot.removed)
                    Tombstone(slot);
        }
        template <class List> static int CountLive(const List& list) {
            int n = 0;
            for (const auto& slot : list)
                n += (!slot.removed && slot.life.Alive()) ? 1 : 0;
            return n;
        }
        void CompactIfIdle() {
            if (_depth == 0)
                Compact();
        }

        void Compact() {
            if (_orphaned) {
                _slots.clear();
                _pending.clear();
                return;
            }
            if (_dirty) {
                _dirty = false;
                // The usual end: a unit's one handler removed itself (its end notification).
                if (_slots.size() == 1 && _slots[0].removed)
                    _slots.clear();
                else
                    _slots.erase_if([](const Slot& s) { return s.removed; });
                if (!_pending.empty())
                    std::erase_if(_pending, [](const Slot& s) { return s.removed; });
            }
            if (!_pending.empty()) {
                for (auto& slot : _pending)
                    _slots.push_back(std::move(slot));
                _pending.clear();
            }
        }

        // What a raise reads, together at the front (blocks are line-aligned): the first slot within the
        // core's first two cache lines, the list's pointer and size on the third with the waiting adds, which
        // the end of a raise reads anyway. Most events have one handler (a unit's end notification), kept
        // inside: it costs no allocation beyond the core.
        int _depth = 0;
        bool _dirty = false;
        InlineVector<Slot, 1> _slots;
        std::uint64_t _nextId = 0;
        std::unique_ptr<Core> _self; // only while a raise outlives the event
        std::vector<Slot> _pending;
    };

    static_assert(sizeof(Core) <= detail::kEventCoreRoom,
                  "an event core fits in its block beside the kept slot");
    std::unique_ptr<Core> _core; // made at the first subscription
};

} // namespace engine
