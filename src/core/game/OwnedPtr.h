#pragma once

#include <memory>
#include <utility>

// Sole ownership of an object whose type may be incomplete where the owner is declared and destroyed: the
// deleter is taken where the object is made (MakeOwned), so the owner's header only forward-declares it.
template <class T> class OwnedPtr {
public:
    OwnedPtr() = default;
    OwnedPtr(const OwnedPtr&) = delete;
    OwnedPtr& operator=(const OwnedPtr&) = delete;
    OwnedPtr(OwnedPtr&&) noexcept = default;
    OwnedPtr& operator=(OwnedPtr&&) noexcept = default;

    T* Get() const { return _ptr.get(); }
    T* operator->() const { return _ptr.get(); }
    T& operator*() const { return *_ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    void Reset() { _ptr.reset(); }

    template <class U, class... A> friend OwnedPtr<U> MakeOwned(A&&... args);

private:
    static void NoDelete(T*) {}
    std::unique_ptr<T, void (*)(T*)> _ptr{nullptr, &NoDelete};
};

template <class T, class... A> OwnedPtr<T> MakeOwned(A&&... args) {
    OwnedPtr<T> owned;
    owned._ptr = std::unique_ptr<T, void (*)(T*)>(new T(std::forward<A>(args)...), [](T* p) { delete p; });
    return owned;
}
