/*
 * Lays the parts of one copied tree out in a single allocation: a header, then room that Take
 * hands out by moving _used forward. Nothing is given back part by part; _used returns to zero
 * only in Reuse, and the memory goes in Free.
 */
#include "engine/base/CopyBlock.h"

#include <limits>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HANWALL_COPY_BLOCK_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HANWALL_COPY_BLOCK_POISON 1
#endif
#endif

#ifdef HANWALL_COPY_BLOCK_POISON
#include <sanitizer/asan_interface.h>
#define COPY_BLOCK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define COPY_BLOCK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define COPY_BLOCK_POISON(p, n) ((void)(p), (void)(n))
#define COPY_BLOCK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {

CopyBlock* CopyBlock::Make(std::size_t bytes, std::uint32_t source) {
    // The limit keeps the header plus the room within 32 bits, so _room and every OffsetOf fit
    // their fields.
    if (bytes == 0 || bytes > std::numeric_limits<std::uint32_t>::max() - kHeader)
        return nullptr;
    void* memory = ::operator new(kHeader + bytes);
    auto* block = ::new (memory) CopyBlock(static_cast<std::uint32_t>(bytes), source);
    COPY_BLOCK_POISON(block->Parts(), bytes);
    return block;
}

void* CopyBlock::Take(std::size_t size) {
    const std::size_t room = RoomFor(size);
    if (room > _room - _used)
        return nullptr;
    unsigned char* at = Parts() + _used;
    _used += static_cast<std::uint32_t>(room);
    // Only the asked size is opened: a part of 20 bytes takes 32, and the last 12 stay poisoned.
    COPY_BLOCK_UNPOISON(at, size);
    return at;
}

void CopyBlock::EndPart(void* p, std::size_t size) noexcept {
    COPY_BLOCK_POISON(p, size);
}

void CopyBlock::Free() noexcept {
    COPY_BLOCK_UNPOISON(Parts(), _room);
    this->~CopyBlock();
    ::operator delete(static_cast<void*>(this));
}

void CopyBlock::Reuse(std::uint32_t source) noexcept {
    _used = 0;
    _holds = 1;
    _source = source;
}

void CopyBlock::Park() noexcept {
    COPY_BLOCK_POISON(Parts(), _room);
}

} // namespace engine::detail
