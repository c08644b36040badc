/*
 * Checks a gift-code request and gives back the status and JSON text of its answer. Submit tests
 * the body's shape, the signature, the timestamp and the code in that order, and only then spends
 * the code in the store, so a request refused earlier costs nothing. GrantReply builds the
 * successful answer, or a distorted one for the test modes. LoadCodes reads a table of codes and
 * amounts of the kind the constructor takes, and throws at the first bad entry.
 */
#include "sdk/giftcode/GiftCodeService.h"

#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"
#include "engine/util/Clock.h"
#include "engine/util/NumberText.h"
#include "engine/util/Sha1.h"
#include "engine/util/Text.h"
#include "sdk/giftcode/GiftCodeStore.h"
#include "sdk/standin/KitError.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <utility>

namespace sdk {
namespace {

constexpr std::array<std::string_view, 6> kOrder = {"client_id", "gift_code", "character_id",
                                                    "nonce_str", "timestamp", "sign"};
constexpr int kMaxAmount = 1000000;
constexpr std::size_t kMaxCodeBytes = 64;
constexpr std::size_t kMaxBodyBytes = std::size_t{16} * 1024;

// Refusals carry status 200 unless told otherwise, so the client has to look at Success and Error;
// only a malformed body is answered with 400.
GiftCodeAnswer Refuse(int error, int status = 200) {
    engine::json::Value reply = engine::json::Value::object();
    reply["Success"] = false;
    reply["Error"] = error;
    return {status, engine::json::Write(reply)};
}

bool IsCode(std::string_view code) {
    // A code that SanitizeForLog would alter is refused, so an accepted one appears in a log
    // exactly as it was entered.
    if (code.empty() || code.size() > kMaxCodeBytes || !engine::IsValidUtf8(code) ||
        engine::SanitizeForLog(code) != code)
        return false;
    return code.find_first_of(" \t") == std::string_view::npos;
}

// The six fields, in their order, the timestamp a whole number and the others strings.
bool HasFieldsInOrder(const engine::json::Value& doc) {
    // The size test also keeps index within kOrder in the loop below.
    if (!doc.is_object() || doc.size() != kOrder.size())
        return false;
    std::size_t index = 0;
    // Needs a Value type that iterates keys in the order they were written. One that sorted them
    // would put character_id first and refuse every request.
    for (const auto& item : doc.items()) {
        if (item.key() != kOrder[index])
            return false;
        const bool isNumber = item.key() == "timestamp";
        if (isNumber ? !item.value().is_number_integer() : !item.value().is_string())
            return false;
        ++index;
    }
    return true;
}

// The granting reply, bent the way the test mode asks.
GiftCodeAnswer GrantReply(GiftCodeAmounts amounts, GiftCodeReplyMode mode, const std::string& nonce,
                          std::int64_t now) {
    // The extra -1 makes the amount negative even when it is zero: 0 becomes -1 and 5 becomes -6.
    if (mode == GiftCodeReplyMode::Negative)
        amounts = {-amounts.yuanBao - 1, amounts.yuQue};
    // 1,000,001 is one more than the largest amount LoadCodes accepts.
    if (mode == GiftCodeReplyMode::Huge)
        amounts = {kMaxAmount + 1, amounts.yuQue};
    // The text stops inside an array, so the client sees status 200 with a body that does not
    // parse.
    if (mode == GiftCodeReplyMode::Broken)
        return {200, "{\"Success\":true,\"content_obj\":["};
    if (mode == GiftCodeReplyMode::Empty)
        return {200, ""};
    const bool lower = mode == GiftCodeReplyMode::LowerCaseKeys;
    // Every key of the reply goes through this, items included, so "Success" becomes "success" in
    // the lower-case mode; values stay as they are.
    auto key = [lower](std::string_view name) {
        return lower ? engine::AsciiToLower(name) : std::string(name);
    };
    engine::json::Value items = engine::json::Value::array();
    engine::json::Value yuanBao = engine::json::Value::object();
    yuanBao[key("Name")] = "元宝";
    yuanBao[key("Number")] = amounts.yuanBao;
    items.push_back(yuanBao);
    if (mode != GiftCodeReplyMode::OneItem) {
        engine::json::Value yuQue = engine::json::Value::object();
        yuQue[key("Name")] = "玉阙";
        yuQue[key("Number")] = amounts.yuQue;
        items.push_back(yuQue);
    }
    engine::json::Value reply = engine::json::Value::object();
    reply[key("Success")] = true;
    reply[key("content_obj")] = items;
    reply[key("nonce_str")] = nonce;
    reply[key("Timestamp")] = now;
    reply[key("activity_id")] = "standin";
    reply[key("Error")] = 0;
    return {200, engine::json::Write(reply)};
}

} // namespace

GiftCodeService::GiftCodeService(const engine::IClock& clock, GiftCodeStore& store,
                                 std::map<std::string, GiftCodeAmounts> codes)
    : _clock(clock), _store(store), _codes(std::move(codes)) {}

GiftCodeAnswer GiftCodeService::Submit(std::string_view body, GiftCodeReplyMode mode) {
    // Answered before the body is read, so the code stays unspent. The other modes act only after
    // Spend, so even a broken or empty reply uses the code up.
    if (mode == GiftCodeReplyMode::Status500)
        return {500, "internal error"};
    engine::json::Value doc;
    engine::json::ParseError parseError;
    if (!engine::json::Parse(body, doc, parseError, {.maxBytes = kMaxBodyBytes, .maxDepth = 2}) ||
        !HasFieldsInOrder(doc))
        return Refuse(kMalformed, 400);
    // get_ref throws when the type differs, so these lines depend on HasFieldsInOrder having
    // passed. The references point into doc and last as long as it does.
    const auto& clientId = doc["client_id"].get_ref<const std::string&>();
    const auto& code = doc["gift_code"].get_ref<const std::string&>();
    const auto& characterId = doc["character_id"].get_ref<const std::string&>();
    const auto& nonce = doc["nonce_str"].get_ref<const std::string&>();
    const auto& sign = doc["sign"].get_ref<const std::string&>();
    const std::int64_t timestamp = doc["timestamp"].get<std::int64_t>();
    // The parts are joined without separators: 1700000000, "ab" and "game" are hashed as
    // "1700000000abgame". The comparison is exact, so the letter case of the hex digits counts.
    if (engine::Sha1Hex(engine::FormatInt(timestamp) + nonce + clientId) != sign)
        return Refuse(kBadSign);
    const std::int64_t now = _clock.UtcEpochSeconds();
    // Both ends are included: a timestamp off by exactly the allowed skew, early or late, still
    // passes.
    if (timestamp < now - kMaxClockSkewSeconds || timestamp > now + kMaxClockSkewSeconds)
        return Refuse(kStale);
    const auto found = _codes.find(code);
    if (found == _codes.end())
        return Refuse(kUnknownCode);
    // Kept last because it is the one check that changes the store.
    if (!_store.Spend(code, characterId))
        return Refuse(kSpent);

    return GrantReply(found->second, mode, nonce, now);
}

std::map<std::string, GiftCodeAmounts> GiftCodeService::LoadCodes(const std::filesystem::path& file) {
    const std::string name = file.string();
    // Builds the error with the file's name in front and leaves the throw to the caller.
    auto fail = [&name](const std::string& what) -> KitError { return KitError(name + ": " + what); };
    const engine::ReadTextResult read = engine::ReadWholeFile(file);
    if (!read.text)
        throw fail(read.missing ? "the file is missing" : "the file cannot be read");
    engine::json::Value doc;
    engine::json::ParseError error;
    if (!engine::json::Parse(*read.text, doc, error, {.maxBytes = 1 << 20, .maxDepth = 4}))
        throw fail("not JSON: " + error.ToString());
    // One member in total, and "codes" present, means no other key can stand beside it.
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("codes") || !doc["codes"].is_array())
        throw fail("the file must hold {\"codes\": [...]}");
    std::map<std::string, GiftCodeAmounts> codes;
    for (std::size_t i = 0; i < doc["codes"].size(); ++i) {
        const auto& row = doc["codes"][i];
        const std::string at = "codes[" + engine::FormatUInt(i) + "]";
        // With exactly three members, and all three names required here or below, a misspelt or
        // additional key is refused.
        if (!row.is_object() || row.size() != 3 || !row.contains("code") || !row["code"].is_string())
            throw fail(at + " must be {\"code\": text, \"YuanBao\": number, \"YuQue\": number}");
        const auto& code = row["code"].get_ref<const std::string&>();
        if (!IsCode(code))
            throw fail(at + ".code must be 1 to 64 printable characters without spaces");
        GiftCodeAmounts amounts;
        for (const char* member : {"YuanBao", "YuQue"}) {
            // The order matters: row is const, and reading a missing key of a const object is
            // undefined, so contains comes first. The range is tested as 64-bit, which is what
            // lets the later conversions to int keep the value.
            if (!row.contains(member) || !row[member].is_number_integer() ||
                row[member].get<std::int64_t>() < 0 || row[member].get<std::int64_t>() > kMaxAmount)
                throw fail(at + "." + member + " must be a whole number from 0 to 1,000,000");
        }
        amounts.yuanBao = row["YuanBao"].get<int>();
        amounts.yuQue = row["YuQue"].get<int>();
        // emplace keeps the first entry and reports false for a repeated code, so a duplicate
        // stops the load and does not silently lose its amounts.
        if (!codes.emplace(code, amounts).second)
            throw fail(at + ".code is listed twice");
    }
    return codes;
}

} // namespace sdk
