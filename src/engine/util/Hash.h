#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// 32-bit FNV-1a: a cheap, stable spread of a name over numbers (not for security).
constexpr std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

} // namespace engine
