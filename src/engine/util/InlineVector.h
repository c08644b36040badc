#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// A vector whose first N elements live inside it: a list that stays that short never touches the heap.
// Past N it moves to the heap, doubling (or to the size asked by reserve). Elements keep their order;
// destruction runs first to last. Not copyable or movable (it lives inside its owner).
template <class T, std::size_t N> class InlineVector {
    static_assert(N > 0, "an inline vector holds at least one element inside");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() = default;
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;
    ~InlineVector() {
        clear();
        Release();
    }

    std::size_t size() const { return _size; }
    std::size_t capacity() const { return _capacity; }
    bool empty() const { return _size == 0; }
    // Whether the elements are still inside (no heap block).
    bool IsInline() const { return _data == Inline(); }

    T& operator[](std::size_t i) { return _data[i]; }
    const T& operator[](std::size_t i) const { return _data[i]; }
    T& front() { return _data[0]; }
    const T& front() const { return _data[0]; }
    T& back() { return _data[_size - 1]; }
    const T& back() const { return _data[_size - 1]; }
    T* data() { return _data; }
    const T* data() const { return _data; }
    T* begin() { return _data; }
    T* end() { return _data + _size; }
    const T* begin() const { return _data; }
    const T* end() const { return _data + _size; }

    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <class... A> T& emplace_back(A&&... args) {
        if (_size == _capacity) {
            // Built aside first: an argument may refer to an element the growth moves.
            T made(std::forward<A>(args)...);
            MoveTo(2 * static_cast<std::size_t>(_capacity));
            return *std::construct_at(_data + _size++, std::move(made));
        }
        return *std::construct_at(_data + _size++, std::forward<A>(args)...);
    }
    // Room for `count` elements in one block (nothing when there is room already).
    void reserve(std::size_t count) {
        if (count > _capacity)
            MoveTo(count);
    }
    // Removes the elements matching pred, keeping the order of the rest; returns how many went.
    template <class Pred> std::size_t erase_if(Pred pred) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _size; ++i) {
            if (pred(_data[i]))
                continue;
            if (kept != i)
                _data[kept] = std::move(_data[i]);
            ++kept;
        }
        const std::size_t removed = _size - kept;
        ShrinkTo(kept);
        return removed;
    }
    // Removes [first, last), keeping the order of the rest; returns the place after the removed ones.
    T* erase(T* first, T* last) {
        T* kept = std::move(last, end(), first);
        ShrinkTo(static_cast<std::size_t>(kept - _data));
        return first;
    }
    // Removes every element equal to value, keeping the order of the rest.
    std::size_t erase(const T& value) {
        return erase_if([&value](const T& e) { return e == value; });
    }
    // Destroys the elements (first to last); the room is kept.
    void clear() { ShrinkTo(0); }

private:
    T* Inline() { return _inline.items; }
    const T* Inline() const { return _inline.items; }
    void ShrinkTo(std::size_t size) {
        std::destroy(_data + size, _data + _size);
        _size = static_cast<std::uint32_t>(size);
    }
    void Release() {
        if (!IsInline())
            std::allocator<T>().deallocate(_data, _capacity);
    }
    void MoveTo(std::size_t capacity) {
        T* data = std::allocator<T>().allocate(capacity);
        std::uninitialized_move(_data, _data + _size, data);
        std::destroy(_data, _data + _size);
        Release();
        _data = data;
        _capacity = static_cast<std::uint32_t>(capacity);
    }

    // Room for the first elements, their lives begun and ended by hand.
    union Room {
        Room() {}
        ~Room() {}
        T items[N];
    };
    Room _inline;
    T* _data = _inline.items;
    std::uint32_t _size = 0;
    std::uint32_t _capacity = N;
};

} // namespace engine
