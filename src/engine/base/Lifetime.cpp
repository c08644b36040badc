#include "engine/base/Lifetime.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

namespace engine::detail {

// The shared free list behind each thread's small cache of free slots: a thread takes and gives back
// slots in batches, so the lock is taken once per batch. Never destroyed (sources in static objects and
// threads ending late still give their slots back).
struct SlotStore {
    static constexpr std::size_t kBatch = 64;
    // A free slot with the serial its next owner starts at (kept here, so taking a slot reads nothing of the
    // table).
    struct FreeSlot {
        std::uint32_t slot;
        std::uint32_t serial;
    };

    std::mutex mutex;
    std::vector<FreeSlot> free;
    std::uint32_t next = LifeSlots::kEndedSlot + 1; // the first slot never handed out
    std::uint32_t chunks = 1;                       // chunks made (the first is static)

    static SlotStore& Get() {
        // Placement in static storage without a destructor: outlives every static and thread-local.
        alignas(SlotStore) static unsigned char storage[sizeof(SlotStore)];
        static SlotStore* store = ::new (storage) SlotStore();
        return *store;
    }

    // Fills `out` (holding `count`) up to `target` slots, free ones first; returns the new count.
    std::size_t Refill(FreeSlot* out, std::size_t count, std::size_t target) {
        std::lock_guard lock(mutex);
        while (count < target && !free.empty()) {
            out[count++] = free.back();
            free.pop_back();
        }
        while (count < target) {
            if ((next >> LifeSlots::kChunkBits) >= chunks) {
                if (chunks == LifeSlots::kMaxChunks)
                    throw std::length_error("engine: every life slot is in use");
                // Leaked on purpose: tokens may read a slot at any time.
                auto chunk = std::make_unique<std::atomic<std::uint64_t>[]>(LifeSlots::kChunkSize);
                LifeSlots::s_chunks[chunks].store(chunk.release(), std::memory_order_release);
                ++chunks;
            }
            out[count++] = FreeSlot{next++, 0};
        }
        return count;
    }
    // Takes the oldest slots of `from` (holding `count`), keeping the `keep` given back last (the warmest);
    // returns the new count.
    std::size_t Return(FreeSlot* from, std::size_t count, std::size_t keep) {
        if (count <= keep)
            return count;
        const std::size_t moved = count - keep;
        {
            std::lock_guard lock(mutex);
            free.insert(free.end(), from, from + moved);
        }
        std::copy(from + moved, from + count, from);
        return keep;
    }
};

namespace {
constexpr std::size_t kCacheSize = 2 * SlotStore::kBatch;

// This thread's free slots. Plain thread-locals (no constructor or destructor), so they stay usable while
// the thread's other objects are destroyed; the guard hands them back to the store when the thread ends.
thread_local SlotStore::FreeSlot t_cache[kCacheSize];
thread_local std::size_t t_cached = 0;
thread_local bool t_ended = false;

struct CacheGuard {
    bool armed = false;
    ~CacheGuard() {
        t_ended = true;
        t_cached = SlotStore::Get().Return(t_cache, t_cached, 0);
    }
};
thread_local CacheGuard t_guard;
} // namespace

std::uint32_t LifeSlots::Take(std::uint64_t& word) {
    if (t_cached == 0) {
        if (!t_ended)
            t_guard.armed = true; // registers the hand-back at thread end
        t_cached = SlotStore::Get().Refill(t_cache, t_cached, t_ended ? 1 : SlotStore::kBatch);
    }
    const SlotStore::FreeSlot free = t_cache[--t_cached];
    // The table already holds this word (written when the slot was given back, or zero for a new slot).
    word = std::uint64_t(free.serial) << 32;
    return free.slot;
}

void LifeSlots::Give(std::uint32_t slot, std::uint64_t word) {
    const auto serial = static_cast<std::uint32_t>((word >> 32) + 1);
    SetWord(slot, std::uint64_t(serial) << 32);
    if (t_cached == 0 && !t_ended)
        t_guard.armed = true; // registers the hand-back at thread end
    t_cache[t_cached++] = SlotStore::FreeSlot{slot, serial};
    if (t_cached == kCacheSize || t_ended)
        t_cached = SlotStore::Get().Return(t_cache, t_cached, t_ended ? 0 : SlotStore::kBatch);
}

} // namespace engine::detail
