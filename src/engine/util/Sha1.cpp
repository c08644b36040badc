/*
 * Computes a SHA-1 digest with one OpenSSL call and, for Sha1Hex, prints its 20 bytes as hex; a
 * failed digest leaves either function as std::runtime_error.
 */
#include "engine/util/Sha1.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

Sha1Digest Sha1(std::string_view bytes) {
    Sha1Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha1(), nullptr) != 1 ||
        length != digest.size())
        throw std::runtime_error("SHA-1 digest failed");
    return digest;
}

std::string Sha1Hex(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const Sha1Digest digest = Sha1(text);
    std::string hex;
    hex.reserve(40);
    for (std::uint8_t b : digest) {
        // High half first, so 0x0A gives "0a".
        hex += kHex[b >> 4];
        hex += kHex[b & 0x0F];
    }
    return hex;
}

} // namespace engine
