#pragma once

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
// Shared by a source and its tokens; read and written on the frame thread.
struct LifeState {
    bool alive = true;
    std::uint32_t generation = 0;
};
} // namespace detail

// A weak token of an owner's life. A default-made Lifetime is unbound and always alive (process-wide).
// A bound one is alive while its source lives, has not ended, and has not been bumped since it was taken.
// Copying and checking never allocate; copies may cross threads, Alive() is read on the frame thread.
class Lifetime {
public:
    Lifetime() = default;

    bool Alive() const {
        if (_also && !_also->Alive())
            return false;
        if (!_bound)
            return true;
        return _state && _state->alive && _state->generation == _generation;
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
    bool Bound() const { return _bound; }
    // A token that is already over; handy for "never" in tests and defaults.
    static Lifetime Ended() {
        Lifetime life;
        life._bound = true;
        return life;
    }

private:
    friend class LifetimeSource;
    // Held, not watched: a token keeps the small state readable after its source is gone (then not alive),
    // so a check is two plain reads.
    std::shared_ptr<const detail::LifeState> _state;
    std::shared_ptr<const Lifetime> _also; // a second life this one also needs (And)
    std::uint32_t _generation = 0;
    bool _bound = false;
};

// The owner side of a Lifetime. Ends its tokens when destroyed, ended, or bumped (a new pool life).
class LifetimeSource {
public:
    LifetimeSource() : _state(std::make_shared<detail::LifeState>()) {}
    // On a state made by the owner (several sources of one object in one allocation).
    explicit LifetimeSource(std::shared_ptr<detail::LifeState> state) : _state(std::move(state)) {}
    ~LifetimeSource() { End(); }
    LifetimeSource(const LifetimeSource&) = delete;
    LifetimeSource& operator=(const LifetimeSource&) = delete;

    // A token of the current life.
    Lifetime Token() const {
        Lifetime life;
        life._state = _state;
        life._generation = _state->generation;
        life._bound = true;
        return life;
    }
    void End() { _state->alive = false; }
    bool Ended() const { return !_state->alive; }
    // Ends every token taken so far; tokens taken afterwards are alive.
    void Bump() { ++_state->generation; }
    std::uint32_t Generation() const { return _state->generation; }

private:
    std::shared_ptr<detail::LifeState> _state;
};

} // namespace engine
