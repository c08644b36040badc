#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made through operator new in this process so far (the bench binary replaces it).
std::uint64_t AllocationCount();

// The allocations made by `frames` calls of step.
template <class Step> double AllocationsOver(int frames, Step&& step) {
    const std::uint64_t before = AllocationCount();
    for (int i = 0; i < frames; ++i)
        step();
    return static_cast<double>(AllocationCount() - before);
}

} // namespace bench
