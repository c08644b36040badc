/*
 * Draws 16 bytes from the caller's generator, stamps the fixed bits over them and prints them in
 * order as hex, so the same generator state gives the same text.
 */
#include "engine/util/Guid.h"

#include "engine/util/Random.h"

namespace engine {

std::string NewGuidText(IRandom& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    unsigned char bytes[16];
    for (auto& b : bytes)
        b = static_cast<unsigned char>(random.Next(256));
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Splits the bytes 4-2-2-2-6.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace engine
