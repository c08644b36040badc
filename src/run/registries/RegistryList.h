#pragma once

#include "engine/base/Event.h"
#include "engine/base/GameObject.h"
#include "engine/base/Handle.h"
#include "run/registries/IdIndex.h"

#include <cstddef>
#include <utility>
#include <vector>

// The list of one field registry: handles in registration order, each with the subscription of its end
// notification. Every removal resets that subscription first, so a unit's end is acted on once and nothing
// calls into a destroyed object. Objects are told apart by their object id, which is never reused.
// Adding and removal are constant time (the entry is left empty; the id index allocates nothing once grown),
// so the bullet registries keep up with hundreds of ends per frame. The index holds each entry's
// registration number, its position counted from the first entry kept: dropping a run of empty entries at
// the front (the usual case: the oldest shots end first) moves entries without touching the index; only a
// list half empty in the middle is compacted and renumbered.
template <class T> class RegistryList {
public:
    // Lists the object with the subscription of its end; false (nothing changes, the subscription is dropped)
    // when it is listed already.
    bool Add(T& unit, engine::Subscription end) {
        engine::Handle<T> handle(unit);
        const engine::ObjectId id = IdOf(unit);
        if (!_index.Insert(id, _base + static_cast<IdIndex::Position>(_entries.size())))
            return false;
        _entries.push_back(Entry{std::move(handle), std::move(end), id, true});
        ++_count;
        return true;
    }

    // Lists the object and acts on the first raise of its end notification with `onEnd` (which unlists it).
    template <class OnEnd> bool Watch(T& unit, engine::Event<T&>& end, OnEnd onEnd) {
        return Add(unit, end.Subscribe(std::move(onEnd)));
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
        const std::size_t position = number - _base; // registration numbers may wrap: unsigned arithmetic
        Entry& entry = _entries[position];
        entry.end.Reset();
        entry.unit.Reset();
        entry.listed = false;
        --_count;
        if (position == _head)
            while (_head < _entries.size() && !_entries[_head].listed)
                ++_head;
        if (_entries.size() > kCompactFloor && _entries.size() > 2 * static_cast<std::size_t>(_count))
            Compact();
        return true;
    }

    bool Contains(T& unit) const { return _index.Contains(IdOf(unit)); }

    // The listed objects that still exist, in registration order (for use within the step).
    std::vector<T*> Live() const {
        std::vector<T*> live;
        live.reserve(static_cast<std::size_t>(_count));
        for (const Entry& entry : _entries)
            if (entry.listed)
                if (T* unit = entry.unit.Get())
                    live.push_back(unit);
        return live;
    }
    // The handles of every listed entry (also of objects already destroyed), in registration order.
    std::vector<engine::Handle<T>> Handles() const {
        std::vector<engine::Handle<T>> handles;
        handles.reserve(static_cast<std::size_t>(_count));
        for (const Entry& entry : _entries)
            if (entry.listed)
                handles.push_back(entry.unit);
        return handles;
    }

    // Empties the list, every subscription reset first; returns the handles that were listed, in order.
    std::vector<engine::Handle<T>> TakeAll() {
        std::vector<engine::Handle<T>> handles = Handles();
        for (Entry& entry : _entries)
            entry.end.Reset();
        _entries.clear();
        _index.Clear();
        _count = 0;
        _head = 0;
        return handles;
    }

    // Listed entries (an object destroyed without being unlisted still counts until it is removed).
    int Count() const { return _count; }
    bool Empty() const { return _count == 0; }

private:
    static constexpr std::size_t kCompactFloor = 16;

    // The object's id, readable also after its destruction was asked (until the end of the frame).
    static engine::ObjectId IdOf(const T& unit) { return unit.Owner().Id(); }

    struct Entry {
        engine::Handle<T> unit;
        engine::Subscription end;
        engine::ObjectId id = 0;
        bool listed = false;
    };

    void Compact() {
        // The empty run at the front goes without renumbering (positions count from _base).
        if (_head > 0) {
            _entries.erase(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(_head));
            _base += static_cast<IdIndex::Position>(_head);
            _head = 0;
        }
        if (_entries.size() <= kCompactFloor || _entries.size() <= 2 * static_cast<std::size_t>(_count))
            return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (!_entries[i].listed)
                continue;
            if (kept != i)
                _entries[kept] = std::move(_entries[i]);
            *_index.Find(_entries[kept].id) = _base + static_cast<IdIndex::Position>(kept);
            ++kept;
        }
        _entries.resize(kept);
    }

    std::vector<Entry> _entries;
    IdIndex _index;
    IdIndex::Position _base = 0; // the registration number of _entries[0]
    std::size_t _head = 0;       // entries before it are empty
    int _count = 0;
};
