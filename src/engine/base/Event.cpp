#include "engine/base/Event.h"

#include <cstddef>
#include <new>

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

#else

namespace {
// Every event core has the same size (its handler slots do not depend on the arguments), so one block
// size serves them all; a thread keeps up to kKept free blocks in a list threaded through the blocks.
// Blocks start on a cache line, so what a raise reads at a core's front spans two lines.
constexpr std::size_t kBlockSize = 256;
constexpr std::align_val_t kBlockAlign{64};
constexpr std::size_t kKept = 4096;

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
            ::operator delete(block, kBlockAlign);
        }
        t_kept = 0;
    }
};
thread_local ListGuard t_guard;
} // namespace

void* TakeEventCoreBlock(std::size_t size) {
    if (size > kBlockSize)
        return ::operator new(size);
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
    return ::operator new(kBlockSize, kBlockAlign);
}

void GiveEventCoreBlock(void* block, std::size_t size) noexcept {
    if (size > kBlockSize) {
        ::operator delete(block);
        return;
    }
    if (t_ended || t_kept == kKept) {
        ::operator delete(block, kBlockAlign);
        return;
    }
    if (t_kept == 0)
        t_guard.armed = true; // registers the clean-up at thread end
    auto* free = ::new (block) FreeBlock{t_free};
    t_free = free;
    ++t_kept;
}

#endif

} // namespace engine::detail
