#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class IClock;
}

namespace sdk {

class GiftCodeStore;

struct GiftCodeAmounts {
    int yuanBao = 0;
    int yuQue = 0;
};

// How the service words its answer; the modes other than Normal exercise the game's reply checks.
enum class GiftCodeReplyMode { Normal, OneItem, LowerCaseKeys, Broken, Empty, Negative, Huge, Status500 };

struct GiftCodeAnswer {
    int status = 200;
    std::string body;
};

// The local gift-code service: body in, status and reply out; no engine calls. It checks the body's six
// members and their order, the signature (SHA-1 of timestamp + nonce + client id, which only shows the
// request is whole: it holds no secret), a timestamp within 300 s of now and the code, single-use per
// character. A refused request answers Success false with an error number.
class GiftCodeService {
public:
    static constexpr std::int64_t kMaxClockSkewSeconds = 300;
    enum Error { kMalformed = 1, kBadSign = 2, kStale = 3, kUnknownCode = 4, kSpent = 5 };

    // `clock` and `store` outlive the service.
    GiftCodeService(const engine::IClock& clock, GiftCodeStore& store,
                    std::map<std::string, GiftCodeAmounts> codes);

    GiftCodeAnswer Submit(std::string_view body, GiftCodeReplyMode mode = GiftCodeReplyMode::Normal);

    // Reads `{"codes": [{"code": "...", "YuanBao": n, "YuQue": n}, ...]}`: codes 1..64 printable
    // characters without spaces, unique; amounts 0..1,000,000. Throws KitError naming the file.
    static std::map<std::string, GiftCodeAmounts> LoadCodes(const std::filesystem::path& file);

private:
    const engine::IClock& _clock;
    GiftCodeStore& _store;
    std::map<std::string, GiftCodeAmounts> _codes;
};

} // namespace sdk
