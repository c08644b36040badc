#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
// The engine-wide table of life states, one slot per LifetimeSource. A slot's word holds its serial (high
// half) and its generation (low half); a token is alive while the slot still holds the word it copied.
// Slots sit in chunks that never move and are never freed, so a token can be read at any time, also long
// after its source is gone. A source ending or giving its slot back moves the serial on, so no token of an
// earlier owner ever matches a later one. Slots are taken and given back on any thread; words are written
// by the source's owner and read on the frame thread.
class LifeSlots {
public:
    static constexpr std::uint32_t kChunkBits = 12;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr std::uint32_t kMaxChunks = 1u << 14;
    // Slot 0 marks an unbound token (never read); slot 1 is never handed out, so kNever never matches it.
    static constexpr std::uint32_t kEndedSlot = 1;
    static constexpr std::uint64_t kNever = ~std::uint64_t(0);
    static constexpr std::uint64_t kSerialStep = std::uint64_t(1) << 32;

    static std::atomic<std::uint64_t>& At(std::uint32_t slot) {
        return s_chunks[slot >> kChunkBits].load(std::memory_order_acquire)[slot & (kChunkSize - 1)];
    }
    static std::uint64_t Word(std::uint32_t slot) { return At(slot).load(std::memory_order_relaxed); }
    static void SetWord(std::uint32_t slot, std::uint64_t word) {
        At(slot).store(word, std::memory_order_relaxed);
    }

    // A free slot and its word (its generation 0, its serial new to every token); any thread.
    static std::uint32_t Take(std::uint64_t& word);
    // Frees the slot, moving its serial on past `word` (the last word its owner wrote); any thread.
    static void Give(std::uint32_t slot, std::uint64_t word);

private:
    friend struct SlotStore;
    static inline std::atomic<std::uint64_t> s_first[kChunkSize] = {};
    static inline std::atomic<std::atomic<std::uint64_t>*> s_chunks[kMaxChunks] = {s_first};
};

// A token's plain part: a slot and the word it held when the token was taken. No reference counts.
struct LifeToken {
    std::uint64_t word = LifeSlots::kNever;
    std::uint32_t slot = LifeSlots::kEndedSlot;

    bool Alive() const { return LifeSlots::Word(slot) == word; }
};
} // namespace detail

// A weak token of an owner's life. A default-made Lifetime is unbound and always alive (process-wide).
// A bound one is alive while its source lives, has not ended, and has not been bumped since it was taken.
// Copying and checking never allocate and count no references; copies may cross threads, Alive() is read
// on the frame thread.
class Lifetime {
public:
    Lifetime() = default;

    bool Alive() const {
        if (_also && !_also->Alive())
            return false;
        return _token.slot == kUnbound || _token.Alive();
    }
    // Alive while both are (a wrapper's routine on its view: the view's life and the wrapper's). Only this
    // call allocates.
    Lifetime And(Lifetime other) const {
        if (!other.Bound())
            return *this;
        if (!Bound())
            return other;
        Lifetime both = *this;
        both._also =
            std::make_shared<const Lifetime>(_also ? _also->And(std::move(other)) : std::move(other));
        return both;
    }
    bool Bound() const { return _token.slot != kUnbound; }
    // A token that is already over; handy for "never" in tests and defaults.
    static Lifetime Ended() { return Lifetime(detail::LifeToken{}); }
    // The plain part of a token of a single life (what handles keep); an unbound token has none.
    detail::LifeToken Token() const { return _token; }

private:
    friend class LifetimeSource;
    static constexpr std::uint32_t kUnbound = 0;
    explicit Lifetime(detail::LifeToken token) : _token(token) {}

    detail::LifeToken _token{0, kUnbound};
    std::shared_ptr<const Lifetime> _also; // a second life this one also needs (And)
};

// The owner side of a Lifetime. Ends its tokens when destroyed, ended, or bumped (a new pool life). Holds
// one slot of the engine's life table; making and destroying one takes no lock on the thread that does it
// in the common case. The table is written only when it must be: an end or a bump of a life nobody took a
// token of stores nothing there (most objects' activation and pool lives), and the table catches up when
// the next token is taken.
class LifetimeSource {
public:
    LifetimeSource() : _slot(detail::LifeSlots::Take(_word)) {}
    ~LifetimeSource() { detail::LifeSlots::Give(_slot, _word); }
    LifetimeSource(const LifetimeSource&) = delete;
    LifetimeSource& operator=(const LifetimeSource&) = delete;

    // A token of the current life.
    Lifetime Token() const { return Lifetime(PlainToken()); }
    // The same without the Lifetime around it (handles keep this).
    detail::LifeToken PlainToken() const {
        if (_ended)
            return detail::LifeToken{};
        if (_stale.load(std::memory_order_relaxed)) {
            detail::LifeSlots::SetWord(_slot, _word);
            _stale.store(false, std::memory_order_relaxed);
        }
        if (!_taken.load(std::memory_order_relaxed))
            _taken.store(true, std::memory_order_relaxed);
        return detail::LifeToken{_word, _slot};
    }
    void End() {
        if (_ended)
            return;
        _ended = true;
        MoveOn(_word + detail::LifeSlots::kSerialStep);
    }
    bool Ended() const { return _ended; }
    // Ends every token taken so far; tokens taken afterwards are alive.
    void Bump() {
        const std::uint32_t generation = static_cast<std::uint32_t>(_word) + 1;
        MoveOn((_word & ~std::uint64_t(0xFFFFFFFFu)) | generation);
    }
    std::uint32_t Generation() const { return static_cast<std::uint32_t>(_word); }

private:
    // Words only grow, so a table left behind holds a word no token has (none was taken of it) and none
    // will: the next token writes the current word first.
    void MoveOn(std::uint64_t word) {
        _word = word;
        if (_taken.load(std::memory_order_relaxed)) {
            detail::LifeSlots::SetWord(_slot, word);
            _taken.store(false, std::memory_order_relaxed);
            _stale.store(false, std::memory_order_relaxed);
        } else {
            _stale.store(true, std::memory_order_relaxed);
        }
    }

    // The current word as this source last set it: making a token or reading the generation reads only
    // the source, not the table.
    std::uint64_t _word = 0;
    std::uint32_t _slot;
    bool _ended = false;
    // A token of the current word may be held (the table holds it), and the table is behind the word.
    mutable std::atomic<bool> _taken{false};
    mutable std::atomic<bool> _stale{false};
};

} // namespace engine
