#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

class HeroBullet;

// What a hero bullet does at its first hit or at the end of its life: a callable taking the bullet, kept
// inside (a follow-up's handles and numbers fit), never on the heap, since one is made with nearly every
// shot. A callable larger than kRoom does not compile. Copies copy the callable.
class BulletAction {
public:
    static constexpr std::size_t kRoom = 112;

    BulletAction() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, BulletAction> &&
                                                std::is_invocable_v<std::decay_t<F>&, HeroBullet&>>>
    BulletAction(F&& fn) { // NOLINT(google-explicit-constructor): as a std::function takes a callable
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= kRoom && alignof(Fn) <= alignof(void*),
                      "a bullet action is kept inside: capture less");
        static_assert(std::is_nothrow_move_constructible_v<Fn>);
        if constexpr (std::is_pointer_v<std::remove_reference_t<F>>)
            if (fn == nullptr)
                return;
        ::new (static_cast<void*>(_buffer)) Fn(std::forward<F>(fn));
        _ops = &kOps<Fn>;
    }
    BulletAction(const BulletAction& other) {
        if (other._ops)
            other._ops->copy(other._buffer, _buffer);
        _ops = other._ops;
    }
    BulletAction(BulletAction&& other) noexcept : _ops(other._ops) {
        if (_ops)
            _ops->move(other._buffer, _buffer);
        other._ops = nullptr;
    }
    BulletAction& operator=(const BulletAction& other) {
        if (this != &other) {
            BulletAction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    BulletAction& operator=(BulletAction&& other) noexcept {
        if (this != &other) {
            Reset();
            _ops = other._ops;
            if (_ops)
                _ops->move(other._buffer, _buffer);
            other._ops = nullptr;
        }
        return *this;
    }
    ~BulletAction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    // Calls the callable (there must be one).
    void operator()(HeroBullet& bullet) { _ops->call(_buffer, bullet); }

private:
    struct Ops {
        void (*call)(void* buffer, HeroBullet& bullet);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to); // leaves `from` destroyed
        void (*destroy)(void* buffer);
    };
    template <class Fn>
    static constexpr Ops kOps{
        [](void* buffer, HeroBullet& bullet) { (*static_cast<Fn*>(buffer))(bullet); },
        [](const void* from, void* to) { ::new (to) Fn(*static_cast<const Fn*>(from)); },
        [](void* from, void* to) {
            Fn& source = *static_cast<Fn*>(from);
            ::new (to) Fn(std::move(source));
            source.~Fn();
        },
        [](void* buffer) { static_cast<Fn*>(buffer)->~Fn(); }};

    void Reset() {
        if (_ops)
            _ops->destroy(_buffer);
        _ops = nullptr;
    }

    const Ops* _ops = nullptr;
    alignas(void*) unsigned char _buffer[kRoom];
};
