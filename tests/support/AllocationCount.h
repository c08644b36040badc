#pragma once

#include <cstdint>

namespace engine::testing_support {

// Heap allocations made on any thread while counting is on, seen through the address sanitizer's allocation
// hook (the test build runs under it). Without the sanitizer nothing is seen: Available() is false.
class AllocationCount {
public:
    static bool Available();
    // Counting on or off; the count goes on from where it was.
    static void Count(bool on);
    static std::uint64_t Seen();
};

} // namespace engine::testing_support
