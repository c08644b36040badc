/*
 * Checks the GUID text made from a Random and the SHA-1 digests in hex and raw form. GUIDs are
 * compared between two generators with one seed, digests with fixed answers.
 */
#include "engine/util/Guid.h"
#include "engine/util/Random.h"
#include "engine/util/Sha1.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace engine {
namespace {

TEST(Guid, IsVersion4LowerCaseAndReproducibleFromASeed) {
    // The 4 is the version digit and [89ab] holds the variant bits; regex_match must cover the
    // whole text, so braces or capitals would fail.
    const std::regex pattern("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    Random a(77);
    Random b(77);
    std::string previous;
    for (int i = 0; i < 50; ++i) {
        const std::string guid = NewGuidText(a);
        EXPECT_TRUE(std::regex_match(guid, pattern)) << guid;
        EXPECT_NE(guid, previous);
        // Both generators make one GUID per round, which keeps them in step.
        EXPECT_EQ(guid, NewGuidText(b));
        previous = guid;
    }
}

TEST(Sha1, KnownAnswers) {
    struct Case {
        std::string input;
        const char* digest;
    };
    // Padding adds one byte and an 8-byte length to 64-byte blocks: 55 + 1 + 8 fills one block
    // exactly, and 56 needs a second.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"1700000000AbCdEfGhIjabcdefghij01234567", "567dc9ba644fabb43381b8a71cefc04a1d6b712a"},
        // Padding edges: the length field fits, just fits, or spills into another block.
        {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
        {std::string(63, 'a'), "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
        {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {std::string(65, 'a'), "11655326c708d70319be2610e8a57d9a5b959d3b"},
        {"城墙塌了！", "e69167781759edd1a19cb5322b78e18c9fbedf52"},
    };
    for (const auto& c : cases) {
        // Traces the length, since one input is a million bytes long.
        SCOPED_TRACE(c.input.size());
        EXPECT_EQ(Sha1Hex(c.input), c.digest);
    }
    const Sha1Digest raw = Sha1("abc");
    EXPECT_EQ(raw[0], 0xa9);
    EXPECT_EQ(raw[19], 0x9d);
}

} // namespace
} // namespace engine
