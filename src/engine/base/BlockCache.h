#pragma once

#include <array>
#include <cstddef>

namespace engine::detail {

// Free blocks of scene objects and components kept for reuse, by size class (16-byte steps up to 512
// bytes); a class keeps at most kKeptBytes, anything larger or beyond goes to the heap. Blocks come from
// ::operator new of the class size; the destructor returns the kept ones.
class BlockCache {
public:
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kLargest = 512;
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
    static std::size_t ClassOf(std::size_t size) { return (size - 1) / kStep; }
    std::array<SizeClass, kLargest / kStep> _classes{};
};

// The frame thread's cache (bullets and their effects are made and freed every frame). Plain new and delete
// under the address sanitizer, so it still sees every block and every stale pointer.
void* TakeBlock(std::size_t size);
void GiveBlock(void* block, std::size_t size) noexcept;

} // namespace engine::detail
