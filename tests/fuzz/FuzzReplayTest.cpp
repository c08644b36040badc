#include "fuzz/FuzzTargets.h"

#include "engine/log/Log.h"
#include "engine/util/Random.h"
#include "support/Files.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Target {
    const char* name; // folder under fuzz/corpus/
    int (*entry)(const std::uint8_t*, std::size_t);
    int mutations;
};

std::ostream& operator<<(std::ostream& out, const Target& target) {
    return out << target.name;
}

std::vector<Bytes> ReadCorpus(const std::string& name) {
    const std::filesystem::path folder = engine::testing_support::SourceDir() / "fuzz" / "corpus" / name;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Bytes> corpus;
    for (const auto& file : files) {
        const std::string bytes = engine::testing_support::ReadFile(file);
        corpus.emplace_back(bytes.begin(), bytes.end());
    }
    return corpus;
}

// Bytes that change what a JSON reader sees: structure, quotes, escapes, digits, signs, and broken UTF-8.
constexpr std::uint8_t kTokens[] = {'{', '}', '[', ']', '"',  '\\', ',',  ':',  '0',  '1',  '9',  '-',  '+',
                                    '.', 'e', 'u', ' ', '\n', 0x00, 0x7F, 0x80, 0xC0, 0xE4, 0xEF, 0xF0, 0xFF};

// One to four edits of a seed: a byte changed, a bit flipped, a token put in or over a byte, a run deleted
// or repeated, a piece of another seed spliced in, the end cut off.
Bytes Mutate(const Bytes& seed, const std::vector<Bytes>& corpus, engine::Random& random) {
    Bytes bytes = seed;
    auto at = [&](std::size_t extra = 0) {
        return static_cast<std::size_t>(random.Next(static_cast<int>(bytes.size() + extra)));
    };
    auto token = [&] { return kTokens[random.Next(static_cast<int>(std::size(kTokens)))]; };
    for (int edits = 1 + random.Next(4); edits > 0; --edits) {
        const int op = random.Next(bytes.empty() ? 1 : 8);
        switch (op) {
        case 0:
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at(1)), token());
            break;
        case 1:
            bytes[at()] = token();
            break;
        case 2:
            bytes[at()] ^= static_cast<std::uint8_t>(1u << random.Next(8));
            break;
        case 3:
            bytes[at()] = static_cast<std::uint8_t>(random.Next(256));
            break;
        case 4: {
            const std::size_t from = at();
            const std::size_t count = std::min<std::size_t>(bytes.size() - from, 1 + random.Next(16));
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                        bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
            break;
        }
        case 5: {
            const std::size_t from = at();
            const std::size_t count = std::min<std::size_t>(bytes.size() - from, 1 + random.Next(64));
            const Bytes run(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                            bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
            const int times = 1 + random.Next(8);
            for (int i = 0; i < times; ++i)
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(from), run.begin(), run.end());
            break;
        }
        case 6: {
            const Bytes& other =
                corpus[static_cast<std::size_t>(random.Next(static_cast<int>(corpus.size())))];
            if (other.empty())
                break;
            const std::size_t from = static_cast<std::size_t>(random.Next(static_cast<int>(other.size())));
            const std::size_t count = std::min<std::size_t>(other.size() - from, 1 + random.Next(128));
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at(1)),
                         other.begin() + static_cast<std::ptrdiff_t>(from),
                         other.begin() + static_cast<std::ptrdiff_t>(from + count));
            break;
        }
        default:
            bytes.resize(at());
            break;
        }
    }
    return bytes;
}

// Refused inputs are logged by the readers; thousands of lines would bury the test's own output.
class QuietConsole {
public:
    QuietConsole() { engine::Log::SetConsoleEnabled(false); }
    ~QuietConsole() { engine::Log::SetConsoleEnabled(true); }
};

class FuzzReplay : public ::testing::TestWithParam<Target> {};

// The targets abort on a crash or a broken promise of their reader; the sanitizer build adds overflows,
// leaks and undefined behaviour. The seeds and a fixed stream of mutations of them all have to pass.
TEST_P(FuzzReplay, SeedsAndMutationsOfThemPassTheTarget) {
    const Target& target = GetParam();
    const std::vector<Bytes> corpus = ReadCorpus(target.name);
    ASSERT_FALSE(corpus.empty()) << "no seeds in fuzz/corpus/" << target.name;
    QuietConsole quiet;

    for (const Bytes& seed : corpus)
        EXPECT_EQ(target.entry(seed.data(), seed.size()), 0);
    const std::uint8_t none = 0;
    EXPECT_EQ(target.entry(&none, 0), 0); // the empty input

    engine::Random random(20261231);
    for (int round = 0; round < target.mutations; ++round) {
        const Bytes& seed = corpus[static_cast<std::size_t>(round) % corpus.size()];
        const Bytes input = Mutate(seed, corpus, random);
        ASSERT_EQ(target.entry(input.data(), input.size()), 0) << "mutation " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::Values(Target{"save_record", &fuzz::FuzzSaveRecord, 3000},
                                           Target{"monster_table", &fuzz::FuzzMonsterTable, 3000},
                                           Target{"template", &fuzz::FuzzTemplate, 3000},
                                           Target{"gift_code_reply", &fuzz::FuzzGiftCodeReply, 3000}),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
