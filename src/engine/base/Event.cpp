#include "engine/base/Event.h"

#include <cstddef>
#include <new>
#include <stdexcept>

namespace engine::detail {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HANWALL_EVENT_PLAIN_BLOCKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HANWALL_EVENT_PLAIN_BLOCKS 1
#endif

#if defined(HANWALL_EVENT_PLAIN_BLOCKS)

void* TakeEventCoreBlock(std::size_t size) {
    return ::operator new(size);
}

void GiveEventCoreBlock(void* block, std::size_t /*size*/) noexcept {
    ::operator delete(block);
}

CoreLife BeginCoreLife(void* /*core*/) {
    CoreLife life{};
    life.slot = LifeSlots::Take(life.word);
    return life;
}

void EndCoreLife(void* /*core*/, CoreLife life) noexcept {
    LifeSlots::Give(life.slot, life.word);
}

#else

namespace {
// Every event core has the same size (its handler slots do not depend on the arguments), so one block
// size serves them all; a thread keeps up to kKept free blocks in a list threaded through the blocks.
// Blocks start on a cache line, so what a raise reads at a core's front spans two lines.
constexpr std::size_t kBlockSize = 256;
constexpr std::align_val_t kBlockAlign{64};
constexpr std::size_t kKept = 4096;

// A block's last bytes, after the room for its core: the block's slot of the life table (0 while it has
// none) and the slot's word as the block's last core left it.
struct KeptLife {
    std::uint64_t word;
    std::uint32_t slot;
};
static_assert(kEventCoreRoom + sizeof(KeptLife) <= kBlockSize);

KeptLife& KeptOf(void* block) {
    return *std::launder(reinterpret_cast<KeptLife*>(static_cast<char*>(block) + kEventCoreRoom));
}

// Frees a block, giving its slot back first.
void DeleteBlock(void* block) noexcept {
    const KeptLife& kept = KeptOf(block);
    if (kept.slot != 0)
        LifeSlots::Give(kept.slot, kept.word);
    ::operator delete(block, kBlockAlign);
}

struct FreeBlock {
    FreeBlock* next;
};
// Plain thread-locals (usable while the thread's other objects are destroyed); the guard frees the list
// when the thread ends.
thread_local FreeBlock* t_free = nullptr;
thread_local std::size_t t_kept = 0;
thread_local bool t_ended = false;

struct ListGuard {
    bool armed = false;
    ~ListGuard() {
        t_ended = true;
        while (t_free) {
            FreeBlock* block = t_free;
            t_free = block->next;
            DeleteBlock(block);
        }
        t_kept = 0;
    }
};
thread_local ListGuard t_guard;
} // namespace

void* TakeEventCoreBlock(std::size_t size) {
    if (size > kEventCoreRoom)
        throw std::length_error("engine: an event core larger than its block");
    if (FreeBlock* block = t_free) {
        t_free = block->next;
        --t_kept;
        // Cores are made in bursts (a volley of shots): the next block's lines are loaded while this one is
        // filled, so the next take does not wait on its link.
        if (FreeBlock* next = t_free)
            for (std::size_t offset = 0; offset < kBlockSize; offset += 64)
                __builtin_prefetch(reinterpret_cast<const char*>(next) + offset);
        return block;
    }
    void* block = ::operator new(kBlockSize, kBlockAlign);
    ::new (static_cast<char*>(block) + kEventCoreRoom) KeptLife{0, 0};
    return block;
}

void GiveEventCoreBlock(void* block, std::size_t /*size*/) noexcept {
    if (t_ended || t_kept == kKept) {
        DeleteBlock(block);
        return;
    }
    if (t_kept == 0)
        t_guard.armed = true; // registers the clean-up at thread end
    auto* free = ::new (block) FreeBlock{t_free};
    t_free = free;
    ++t_kept;
}

CoreLife BeginCoreLife(void* core) {
    KeptLife& kept = KeptOf(core);
    if (kept.slot == 0)
        kept.slot = LifeSlots::Take(kept.word);
    return CoreLife{kept.word, kept.slot};
}

void EndCoreLife(void* core, CoreLife life) noexcept {
    // What giving the slot back would write: no token of this core matches the slot's word any more.
    const std::uint64_t next = std::uint64_t(static_cast<std::uint32_t>((life.word >> 32) + 1)) << 32;
    LifeSlots::SetWord(life.slot, next);
    KeptOf(core) = KeptLife{next, life.slot};
}

#endif

} // namespace engine::detail
