#pragma once

#include "engine/base/Event.h"
#include "engine/base/GameObject.h"
#include "engine/base/Handle.h"
#include "run/registries/IdIndex.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The list of one field registry: handles in registration order, each with the subscription of its end
// notification. Every removal resets that subscription first, so a unit's end is acted on once and nothing
// calls into a destroyed object. Objects are told apart by their object id, which is never reused.
// Adding and removal are constant time (the entry is left empty; the id index allocates nothing once grown),
// so the bullet registries keep up with hundreds of ends per frame. Entries sit in a ring indexed by their
// registration number, and the index holds that number: the empty run at the front (the usual case: the
// oldest shots end first) is dropped by moving the front on, without moving an entry or touching the index;
// only a list half empty in the middle is compacted and renumbered.
template <class T> class RegistryList {
public:
    // Lists the object with the subscription of its end; false (nothing changes, the subscription is dropped)
    // when it is listed already.
    bool Add(T& unit, engine::Subscription end) {
        const engine::ObjectId id = IdOf(unit);
        if (Size() == _room)
            Grow();
        if (!_index.Insert(id, _end))
            return false;
        _ring[Slot(_end)].Fill(unit, std::move(end), id, &unit.Owner()); // in place: no copy via the stack
        ++_end;
        ++_count;
        return true;
    }

    // Lists the object and acts on the first raise of its end notification with `onEnd` (which unlists it).
    template <class OnEnd> bool Watch(T& unit, engine::Event<T&>& end, OnEnd onEnd) {
        if (!Add(unit, end.Subscribe(std::move(onEnd))))
            return false;
        // Where the end notification lies in the unit, when it does: the end of a watched unit reads its
        // first line and that one only.
        const auto offset = reinterpret_cast<const char*>(&end) - reinterpret_cast<const char*>(&unit);
        if (offset >= 0 && static_cast<std::size_t>(offset) + sizeof(end) <= sizeof(T))
            _ring[Slot(_end - 1)].endAt = static_cast<std::uint16_t>(offset);
        return true;
    }
    // Unlists the object (if listed) and asks for its destruction.
    void RemoveAndDestroy(T& unit) {
        Remove(unit);
        unit.Owner().Destroy();
    }
    // Empties the list and asks every listed object that still exists for its destruction.
    void DestroyAll() {
        for (const engine::Handle<T>& handle : TakeAll())
            if (T* unit = handle.Get())
                unit->Owner().Destroy();
    }

    // Unlists the object, its subscription reset first; false when it is not listed.
    bool Remove(T& unit) { return RemoveId(IdOf(unit)); }
    bool RemoveId(engine::ObjectId id) {
        IdIndex::Position number = 0;
        if (!_index.Take(id, number))
            return false;
        _ring[Slot(number)].Empty();
        FetchAhead(number);
        --_count;
        if (number == _base)
            while (_base != _end && !_ring[Slot(_base)].listed)
                ++_base;
        if (Size() > kCompactFloor && Size() > 2 * static_cast<std::size_t>(_count))
            Compact();
        return true;
    }

    bool Contains(T& unit) const { return _index.Contains(IdOf(unit)); }

    // The listed objects that still exist, in registration order (for use within the step).
    std::vector<T*> Live() const {
        std::vector<T*> live;
        live.reserve(static_cast<std::size_t>(_count));
        for (IdIndex::Position n = _base; n != _end; ++n) {
            const Entry& entry = _ring[Slot(n)];
            if (entry.listed)
                if (T* unit = entry.unit.Get())
                    live.push_back(unit);
        }
        return live;
    }
    // The handles of every listed entry (also of objects already destroyed), in registration order.
    std::vector<engine::Handle<T>> Handles() const {
        std::vector<engine::Handle<T>> handles;
        handles.reserve(static_cast<std::size_t>(_count));
        for (IdIndex::Position n = _base; n != _end; ++n) {
            const Entry& entry = _ring[Slot(n)];
            if (entry.listed)
                handles.push_back(entry.unit);
        }
        return handles;
    }

    // Empties the list, every subscription reset first; returns the handles that were listed, in order.
    std::vector<engine::Handle<T>> TakeAll() {
        std::vector<engine::Handle<T>> handles = Handles();
        for (IdIndex::Position n = _base; n != _end; ++n)
            _ring[Slot(n)].Empty();
        _index.Clear();
        _count = 0;
        _base = _end;
        return handles;
    }

    // Listed entries (an object destroyed without being unlisted still counts until it is removed).
    int Count() const { return _count; }
    bool Empty() const { return _count == 0; }

private:
    static constexpr std::size_t kCompactFloor = 16;

    // The object's id, readable also after its destruction was asked (until the end of the frame).
    static engine::ObjectId IdOf(const T& unit) { return unit.Owner().Id(); }

    static_assert(std::is_trivially_destructible_v<engine::Handle<T>>);
    struct Entry {
        void Fill(T& unit_, engine::Subscription&& end_, engine::ObjectId id_, const void* object_) {
            // The handle is made over the empty one (plain data): a handle copied in right after it was made
            // would read back stores still in flight.
            std::construct_at(&unit, unit_);
            end = std::move(end_);
            id = id_;
            object = object_;
            endAt = 0;
            listed = true;
        }
        void Empty() {
            end.Reset();
            unit.Reset();
            listed = false;
        }
        engine::Handle<T> unit;
        engine::Subscription end;
        // The address of the unit's object when it was listed: fetched ahead, never read through.
        const void* object = nullptr;
        engine::ObjectId id = 0;
        std::uint16_t endAt = 0; // where the watched end notification lies in the unit (0: not watched)
        bool listed = false;
    };

    // Units mostly end in the order they were listed (the oldest shots first). While one goes, the lines
    // the end of the entry kAhead places behind it will read are fetched: its unit, its object, its end
    // notification's core and its index line. Fetching an address whose object is gone reads nothing.
    static constexpr IdIndex::Position kAhead = 2;
    // The lines of `Bytes` bytes from `at`: one fetch instruction per line, no loop (the sizes are known, and
    // a loop's count and jump per line cost a tenth of an end), and the last byte's line, which the steps of
    // 64 miss when the block does not start on a line. Inlined: a call to a function that only fetches would
    // be dropped as doing nothing.
    template <std::size_t... Line>
    [[gnu::always_inline]] static void FetchSteps(const char* first, std::index_sequence<Line...>) {
        (__builtin_prefetch(first + Line * 64), ...);
    }
    template <std::size_t Bytes> [[gnu::always_inline]] static void FetchLines(const void* at) {
        const auto* first = static_cast<const char*>(at);
        FetchSteps(first, std::make_index_sequence<(Bytes + 63) / 64>());
        __builtin_prefetch(first + Bytes - 1);
    }
    [[gnu::always_inline]] void FetchAhead(IdIndex::Position number) const {
        const IdIndex::Position next = number + kAhead;
        if (next - _base >= Size())
            return;
        const Entry& entry = _ring[Slot(next)];
        if (!entry.listed)
            return;
        const auto* unit = static_cast<const char*>(entry.unit.Key());
        if (entry.endAt != 0) { // a watched unit's end: its object and its end notification, its object's end
            __builtin_prefetch(unit);
            __builtin_prefetch(unit + entry.endAt);
            static_cast<const engine::GameObject*>(entry.object)->PrefetchDestroy();
        } else {
            FetchLines<sizeof(T)>(unit);
            FetchLines<sizeof(engine::GameObject)>(entry.object);
        }
        __builtin_prefetch(entry.unit.LifeAddress());
        if (const void* core = entry.end.CoreAddress()) // a line-aligned block of four lines
            FetchSteps(static_cast<const char*>(core), std::make_index_sequence<4>());
        _index.Fetch(entry.id);
    }

    // Entries from the front to the next number, listed or emptied.
    std::size_t Size() const { return static_cast<std::size_t>(_end - _base); }
    std::size_t Slot(IdIndex::Position number) const { return number & (_room - 1); }

    // Twice the room; each entry keeps its number (its slot is the number under the new mask).
    void Grow() {
        std::vector<Entry> ring(_ring.empty() ? kCompactFloor : 2 * _ring.size());
        for (IdIndex::Position n = _base; n != _end; ++n)
            ring[n & (ring.size() - 1)] = std::move(_ring[Slot(n)]);
        _ring.swap(ring);
        _room = _ring.size();
    }

    // The listed entries move up to follow each other from the front, renumbered.
    void Compact() {
        IdIndex::Position kept = _base;
        for (IdIndex::Position n = _base; n != _end; ++n) {
            Entry& entry = _ring[Slot(n)];
            if (!entry.listed)
                continue;
            if (kept != n) {
                std::swap(_ring[Slot(kept)], entry); // the slot moved to was empty: now this one is
                *_index.Find(_ring[Slot(kept)].id) = kept;
            }
            ++kept;
        }
        _end = kept;
    }

    std::vector<Entry> _ring; // a power of two in size (or empty), at least Size()
    std::size_t _room = 0;    // _ring.size(), kept: an entry is not a power of two in bytes
    IdIndex _index;
    IdIndex::Position _base = 0; // the registration number of the front entry
    IdIndex::Position _end = 0;  // the next registration number
    int _count = 0;
};
