/*
 * Counts heap allocations through a callback registered with the address sanitizer and gated by an
 * atomic flag. Count(true) registers the callback by way of Available() before it opens the gate;
 * without the sanitizer the gate stays shut.
 */
#include "support/AllocationCount.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define HANWALL_ALLOCATION_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HANWALL_ALLOCATION_HOOK 1
#endif
#endif

#ifdef HANWALL_ALLOCATION_HOOK
// The sanitizer runtime's own entry point (its header is not installed with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks( // NOLINT(bugprone-reserved-identifier)
    void (*malloc_hook)(const volatile void*, std::size_t), void (*free_hook)(const volatile void*));
#endif

namespace engine::testing_support {
namespace {

std::atomic<bool> g_counting{false};
std::atomic<std::uint64_t> g_seen{0};

#ifdef HANWALL_ALLOCATION_HOOK
// Runs on whichever thread allocates and must not allocate itself, since that would enter the hook
// again.
void OnAllocate(const volatile void*, std::size_t) {
    if (g_counting.load(std::memory_order_relaxed))
        g_seen.fetch_add(1, std::memory_order_relaxed);
}
void OnFree(const volatile void*) {}

bool Install() {
    // The static registers the pair once, however often Available() is asked; a zero result means
    // the registration failed.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
    return installed;
}
#endif

} // namespace

bool AllocationCount::Available() {
#ifdef HANWALL_ALLOCATION_HOOK
    return Install();
#else
    return false;
#endif
}

void AllocationCount::Count(bool on) {
    g_counting.store(on && Available(), std::memory_order_relaxed);
}

std::uint64_t AllocationCount::Seen() {
    return g_seen.load(std::memory_order_relaxed);
}

} // namespace engine::testing_support
