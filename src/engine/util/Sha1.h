#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using Sha1Digest = std::array<std::uint8_t, 20>;

Sha1Digest Sha1(std::string_view bytes);
std::string Sha1Hex(std::string_view text); // 40 lower-case hex digits of the SHA-1 of the UTF-8 bytes

} // namespace engine
