#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

// One heap block holding the objects and components of one copied tree (Scene::Instantiate): a copy costs
// one allocation instead of one per part. Parts lie one after another, each at a multiple of kPartAlign; the
// room of a part that ended is not reused. The block is unused once the last object placed in it is freed
// (an object's components always end before it) and the copy that made it let go; its scene then frees it
// or keeps it for a later copy. Under the address sanitizer the room of an ended part, room never taken and
// a kept block's room are poisoned.
class CopyBlock {
public:
    static constexpr std::size_t kPartAlign = 16;
    static constexpr std::size_t RoomFor(std::size_t size) {
        return (size + kPartAlign - 1) & ~(kPartAlign - 1);
    }

    // A block with room for `bytes` of parts (each counted with RoomFor) for a copy of the object `source`
    // (its id), held once by its maker; null when `bytes` is 0 or too large for one block.
    static CopyBlock* Make(std::size_t bytes, std::uint32_t source);
    CopyBlock(const CopyBlock&) = delete;
    CopyBlock& operator=(const CopyBlock&) = delete;

    // Room for a part of `size` bytes, or null when what is left is too small.
    void* Take(std::size_t size);
    std::size_t Left() const { return _room - _used; }
    // The id of the object whose copy made the block.
    std::uint32_t Source() const { return _source; }
    bool Holds(const void* p) const {
        const auto* at = static_cast<const unsigned char*>(p);
        return at >= Parts() && at < Parts() + _room;
    }
    // The distance from the block's start to p, a part of it (never 0: the parts follow the header).
    std::uint32_t OffsetOf(const void* p) const {
        return static_cast<std::uint32_t>(static_cast<const unsigned char*>(p) -
                                          reinterpret_cast<const unsigned char*>(this));
    }
    static CopyBlock* At(void* part, std::uint32_t offset) {
        return reinterpret_cast<CopyBlock*>(static_cast<unsigned char*>(part) - offset);
    }
    // The part of `size` bytes at p has ended (its destructor ran).
    void EndPart(void* p, std::size_t size) noexcept;
    void Retain() { ++_holds; }
    // One hold ended; true when it was the last: the block is then unused (Free it or use it again).
    bool Drop() noexcept { return --_holds == 0; }
    void Free() noexcept;
    // An unused block taken again for a copy of `source`: empty, held once by its taker.
    void Reuse(std::uint32_t source) noexcept;
    // An unused block kept for later: its whole room is poisoned.
    void Park() noexcept;
    std::uint32_t Room() const { return _room; }

    // The block the copy running on this thread places its components in (null: the heap).
    static CopyBlock* Current() { return t_current; }
    // Sets the current block for its scope and puts the previous one back after.
    class Scope {
    public:
        explicit Scope(CopyBlock* block) : _previous(t_current) { t_current = block; }
        ~Scope() { t_current = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CopyBlock* _previous;
    };

private:
    CopyBlock(std::uint32_t room, std::uint32_t source) : _room(room), _source(source) {}
    ~CopyBlock() = default;
    unsigned char* Parts() { return reinterpret_cast<unsigned char*>(this) + kHeader; }
    const unsigned char* Parts() const { return reinterpret_cast<const unsigned char*>(this) + kHeader; }

    static constexpr std::size_t kHeader = 16;
    std::uint32_t _room;
    std::uint32_t _used = 0;
    std::uint32_t _holds = 1;
    std::uint32_t _source;
    static inline constinit thread_local CopyBlock* t_current = nullptr;
};
static_assert(sizeof(CopyBlock) <= 16, "the header fits before the first part");

// The sizes of component classes by class number (detail::TypeNumberOf), learnt as their objects are cloned
// (Component::CloneAs): a copy reserves room for what it knows; 0 when not known yet. Per thread.
inline std::vector<std::uint32_t>& ComponentCopySizes() {
    thread_local std::vector<std::uint32_t> sizes;
    return sizes;
}
inline std::size_t ComponentCopySize(std::uint16_t number) {
    const std::vector<std::uint32_t>& sizes = ComponentCopySizes();
    return number < sizes.size() ? sizes[number] : 0;
}
inline void NoteComponentCopySize(std::uint16_t number, std::size_t size) {
    std::vector<std::uint32_t>& sizes = ComponentCopySizes();
    if (number < sizes.size() && sizes[number] == size)
        return;
    if (number == 0)
        return;
    if (sizes.size() <= number)
        sizes.resize(number + 1u, 0);
    sizes[number] = static_cast<std::uint32_t>(size);
}

} // namespace engine::detail
