/*
 * Recycles small heap blocks through one linked list per size class, with the link stored inside
 * the free block itself. TakeBlock and GiveBlock use a cache owned by the calling thread, so no
 * lock is needed. Blocks carry no size, so Give must be told the size that Take was asked for.
 */
#include "engine/base/BlockCache.h"

#include <new>

namespace engine::detail {

BlockCache::~BlockCache() {
    for (SizeClass& c : _classes) {
        while (c.free) {
            FreeBlock* block = c.free;
            c.free = block->next;
            ::operator delete(block);
        }
        c.kept = 0;
    }
}

void* BlockCache::Take(std::size_t size) {
    if (size == 0 || size > kLargest)
        return ::operator new(size);
    SizeClass& c = _classes[ClassOf(size)];
    if (FreeBlock* block = c.free) {
        c.free = block->next;
        --c.kept;
        return block;
    }
    // Allocates the whole class size, so the block fits any later request of its class: 20 bytes
    // is class 1 and gets 32.
    return ::operator new((ClassOf(size) + 1) * kStep);
}

void BlockCache::Give(void* block, std::size_t size) noexcept {
    if (!block)
        return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    SizeClass& c = _classes[ClassOf(size)];
    // Counts the block about to be added: the 32-byte class keeps up to 8192 blocks.
    if ((c.kept + 1) * (ClassOf(size) + 1) * kStep > kKeptBytes) {
        ::operator delete(block);
        return;
    }
    c.free = ::new (block) FreeBlock{c.free};
    ++c.kept;
}

std::size_t BlockCache::Kept(std::size_t size) const {
    return size == 0 || size > kLargest ? 0 : _classes[ClassOf(size)].kept;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HANWALL_PLAIN_OBJECT_BLOCKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HANWALL_PLAIN_OBJECT_BLOCKS 1
#endif

#if defined(HANWALL_PLAIN_OBJECT_BLOCKS)

void* TakeBlock(std::size_t size) {
    return ::operator new(size);
}

void GiveBlock(void* block, std::size_t /*size*/) noexcept {
    ::operator delete(block);
}

#else

namespace {
// Set once the thread's cache is gone: objects freed later in the thread's (or the process's) end go to
// the heap.
thread_local bool t_ended = false;

struct ThreadCache {
    BlockCache cache;
    // This body runs before the cache member is destroyed, so the flag is already set while the
    // kept blocks are freed.
    ~ThreadCache() { t_ended = true; }
};
thread_local ThreadCache t_cache;
} // namespace

void* TakeBlock(std::size_t size) {
    return t_ended ? ::operator new(size) : t_cache.cache.Take(size);
}

void GiveBlock(void* block, std::size_t size) noexcept {
    // Cached blocks came from ::operator new too, so a block taken earlier may go straight to the
    // heap.
    if (t_ended)
        ::operator delete(block);
    else
        t_cache.cache.Give(block, size);
}

#endif

} // namespace engine::detail
