#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

// A source of random numbers. Bounds are half-open; a bad range throws std::invalid_argument.
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual int Next(int maxExclusive) = 0;          // [0, max); Next(0) == 0
    virtual int Next(int min, int maxExclusive) = 0; // [min, max); max == min gives min
    virtual double NextDouble() = 0;                 // [0, 1)
    virtual std::unique_ptr<IRandom> Fork() = 0;     // an independent child stream
    // Next(min, maxExclusive) of a newly made Fork() that is not kept (a one-off draw from its own stream).
    virtual int NextOfFork(int min, int maxExclusive) { return Fork()->Next(min, maxExclusive); }
};

// xoshiro256** seeded through SplitMix64; forks draw their seed from the parent. Deterministic per seed.
class Random final : public IRandom {
public:
    explicit Random(std::uint64_t seed);
    int Next(int maxExclusive) override;
    int Next(int min, int maxExclusive) override;
    double NextDouble() override;
    std::unique_ptr<IRandom> Fork() override;
    // The stream Fork() would make, as a value (a one-off draw needs no heap).
    Random ForkValue() { return Random(NextU64()); }
    int NextOfFork(int min, int maxExclusive) override { return ForkValue().Next(min, maxExclusive); }
    std::uint64_t NextU64();

private:
    std::uint64_t _s[4];
};

// 64 bits from std::random_device, not logged (for generators whose output must not be replayable).
std::uint64_t EntropySeed();

// The process root seed: the given one (from --seed), else one drawn from std::random_device.
// Logs "Random seed: N" at Info so a run can be replayed.
std::uint64_t PickRootSeed(std::optional<std::uint64_t> seed);

} // namespace engine
