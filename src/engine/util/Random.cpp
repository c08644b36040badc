/*
 * Expands one 64-bit seed into four words of state and draws every number from them through
 * NextU64. Bounded, floating and fork draws all advance that state, so adding, dropping or
 * reordering a call changes what later calls return for the same seed.
 */
#include "engine/util/Random.h"

#include "engine/log/Log.h"
#include "engine/util/NumberText.h"

#include <random>
#include <stdexcept>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

// SplitMix64 maps distinct states to distinct outputs, so at most one word can be zero; an
// all-zero state would make NextU64 return 0 forever.
Random::Random(std::uint64_t seed) {
    std::uint64_t state = seed;
    for (auto& word : _s)
        word = SplitMix64(state);
}

std::uint64_t Random::NextU64() {
    // Taken from the old _s[1], before the steps below change it; t is saved early for the same
    // reason.
    const std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

int Random::Next(int maxExclusive) {
    if (maxExclusive < 0)
        throw std::invalid_argument("Random::Next: negative bound " + FormatInt(maxExclusive));
    return Next(0, maxExclusive);
}

int Random::Next(int min, int maxExclusive) {
    if (maxExclusive < min)
        throw std::invalid_argument("Random::Next: empty range [" + FormatInt(min) + ", " +
                                    FormatInt(maxExclusive) + ")");
    // The span fits 32 bits: at most 2^32 - 1 for [INT_MIN, INT_MAX).
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (span == 0)
        return min;
    // Lemire's multiply-shift with rejection of the biased low part: exact uniformity on [0, span).
    auto draw = [this] { return static_cast<std::uint32_t>(NextU64() >> 32); };
    std::uint64_t product = static_cast<std::uint64_t>(draw()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, always below span, so the division is needed only when low <
        // span. For span 6 it is 4: products whose low half is 0 to 3 are drawn again.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(draw()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    // Added in 64 bits because the offset can exceed INT_MAX when min is negative.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

double Random::NextDouble() {
    // Keeps 53 bits, which a double holds exactly; the largest result is 1 - 2^-53.
    return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

std::unique_ptr<IRandom> Random::Fork() {
    return std::make_unique<Random>(ForkValue());
}

std::uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::uint64_t PickRootSeed(std::optional<std::uint64_t> seed) {
    // Tests for presence, not value, so a given seed of 0 is used.
    const std::uint64_t chosen = seed ? *seed : EntropySeed();
    Log::Info("Random seed: " + FormatUInt(chosen));
    return chosen;
}

} // namespace engine
