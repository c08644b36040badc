#pragma once

#include "engine/base/Handle.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Object id -> position, for the field registries: an open-addressing table (linear probing, deletion by
// shifting the following entries back), so adding and removing allocate nothing once it has grown. Ids are
// never 0 (objects count from 1; 0 marks a free slot), so a slot is 8 bytes and a probe stays in one line.
class IdIndex {
public:
    using Position = std::uint32_t;

    // The position of the id, or null.
    Position* Find(engine::ObjectId id) {
        const std::size_t at = Locate(id);
        return at == kNone ? nullptr : &_slots[at].position;
    }
    bool Contains(engine::ObjectId id) const { return Locate(id) != kNone; }
    // False (nothing changes) when the id is there already; std::invalid_argument for id 0.
    bool Insert(engine::ObjectId id, Position position) {
        if (id == kFree)
            throw std::invalid_argument("IdIndex: object id 0 is never given");
        // At most a quarter used: ids share lines by groups of eight, so a line can fill up while the table
        // is not; the lower load keeps the runs a removal shifts back short.
        if (4 * (_count + 1) > _mask + 1)
            Grow();
        for (std::size_t i = Home(id);; i = Next(i)) {
            Slot& slot = _slots[i];
            if (slot.id == kFree) {
                slot = Slot{id, position};
                ++_count;
                // Ids are given in increasing order: the next group's line is where the next objects go.
                Fetch(id + (1u << kGroupBits));
                return true;
            }
            if (slot.id == id)
                return false;
        }
    }
    // False when the id is not there.
    bool Erase(engine::ObjectId id) {
        const std::size_t at = Locate(id);
        if (at == kNone)
            return false;
        EraseAt(at);
        return true;
    }
    // Erases the id and gives its position; false (position untouched) when the id is not there.
    bool Take(engine::ObjectId id, Position& position) {
        const std::size_t at = Locate(id);
        if (at == kNone)
            return false;
        position = _slots[at].position;
        EraseAt(at);
        return true;
    }
    // Starts loading the line where the id's probe begins (a hint: nothing is read).
    [[gnu::always_inline]] void Fetch(engine::ObjectId id) const {
        if (!_slots.empty())
            __builtin_prefetch(&_slots[Home(id)]);
    }
    void Clear() {
        for (Slot& slot : _slots)
            slot.id = kFree;
        _count = 0;
    }
    std::size_t Size() const { return _count; }

private:
    static constexpr std::size_t kNone = ~std::size_t(0);
    static constexpr engine::ObjectId kFree = 0;
    static constexpr int kGroupBits = 3; // 8 slots of 8 bytes: one cache line

    void EraseAt(std::size_t hole) {
        // Moves back every following entry whose probe passes over the hole: one at least as far from its
        // home as from the hole (distances forward, around the end).
        for (std::size_t i = Next(hole); _slots[i].id != kFree; i = Next(i)) {
            const std::size_t home = Home(_slots[i].id);
            if (((i - home) & _mask) >= ((i - hole) & _mask)) {
                _slots[hole] = _slots[i];
                hole = i;
            }
        }
        _slots[hole].id = kFree;
        --_count;
    }

    std::size_t Locate(engine::ObjectId id) const {
        if (_count == 0 || id == kFree)
            return kNone;
        for (std::size_t i = Home(id);; i = Next(i)) {
            if (_slots[i].id == id)
                return i;
            if (_slots[i].id == kFree)
                return kNone;
        }
    }

    struct Slot {
        engine::ObjectId id = kFree;
        Position position = 0;
    };

    std::size_t Home(engine::ObjectId id) const {
        // Eight consecutive ids share a cache line (objects made together tend to end together); Fibonacci
        // hashing spreads those groups over the table.
        const std::uint64_t group =
            (std::uint64_t(id >> kGroupBits) * 11400714819323198485ull) >> (_shift + kGroupBits);
        return static_cast<std::size_t>((group << kGroupBits) | (id & ((1u << kGroupBits) - 1)));
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & _mask; }

    void Grow() {
        std::vector<Slot> old;
        old.swap(_slots);
        const std::size_t size = old.empty() ? 16 : 2 * old.size();
        _slots.assign(size, Slot{});
        _mask = size - 1;
        _shift = 64;
        for (std::size_t s = size; s > 1; s >>= 1)
            --_shift;
        _count = 0;
        for (const Slot& slot : old)
            if (slot.id != kFree)
                Insert(slot.id, slot.position);
    }

    std::vector<Slot> _slots;            // a power of two in size, at most a quarter used
    std::size_t _mask = ~std::size_t(0); // _slots.size() - 1 (all ones while empty: the first insert grows)
    std::size_t _count = 0;
    int _shift = 64;
};
