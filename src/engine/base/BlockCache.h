#pragma once

#include <array>
#include <cstddef>

namespace engine::detail {

// Free blocks of scene objects and components kept for reuse, by size class, anything larger or beyond a
// class's budget to the heap. A class holds sizes up to 16 k + 8 bytes (24, 40, 56, ... 520): a block asked
// of the heap at that size costs what a plain allocation of any size of its class costs (the heap's 16-byte
// steps less its 8-byte header), so objects lie as densely as without the cache. The destructor returns the
// kept blocks.
class BlockCache {
public:
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kLargest = kStep * 32 + 8;
    static constexpr std::size_t kKeptBytes = std::size_t{256} * 1024;

    BlockCache() = default;
    ~BlockCache();
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;

    // At least `size` bytes (size above 0).
    void* Take(std::size_t size);
    // A block Take gave for the same size (nullptr does nothing).
    void Give(void* block, std::size_t size) noexcept;
    // Blocks kept for sizes of size's class.
    std::size_t Kept(std::size_t size) const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        std::size_t kept = 0;
    };
    // 1..24 -> 0, 25..40 -> 1, ... 505..520 -> 31.
    static std::size_t ClassOf(std::size_t size) { return size <= 24 ? 0 : (size + 7) / kStep - 1; }
    static std::size_t BlockSize(std::size_t index) { return (index + 1) * kStep + 8; }
    std::array<SizeClass, 32> _classes{};
};

// The frame thread's cache (bullets and their effects are made and freed every frame). Plain new and delete
// under the address sanitizer, so it still sees every block and every stale pointer.
void* TakeBlock(std::size_t size);
void GiveBlock(void* block, std::size_t size) noexcept;

} // namespace engine::detail
