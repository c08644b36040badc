#include "sdk/standin/StandinConfigFile.h"

#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "engine/util/Text.h"
#include "sdk/standin/StandinContext.h"
#include "sdk/standin/StandinControl.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <system_error>

namespace sdk {
namespace {

constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxFailNth = 32;

// A refused value: the message names where it is.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const std::string& Text(const engine::json::Value& value, const std::string& where) {
    if (!value.is_string())
        throw ConfigError(where + " must be a text");
    return value.get_ref<const std::string&>();
}

std::int64_t Integer(const engine::json::Value& value, const std::string& where, std::int64_t min,
                     std::int64_t max) {
    if (!value.is_number_integer())
        throw ConfigError(where + " must be a whole number");
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        throw ConfigError(where + " is out of range");
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max)
        throw ConfigError(where + " is out of range");
    return number;
}

bool Flag(const engine::json::Value& value, const std::string& where) {
    if (!value.is_boolean())
        throw ConfigError(where + " must be true or false");
    return value.get<bool>();
}

// std::invalid_argument from the control becomes a ConfigError naming the place.
template <class F> void Apply(const std::string& where, F&& change) {
    try {
        change();
    } catch (const std::invalid_argument& e) {
        throw ConfigError(where + ": " + e.what());
    }
}

void ApplyOperation(const std::string& op, const engine::json::Value& knobs, StandinControl& control) {
    const std::string at = "operations." + op;
    if (!StandinControl::IsAsyncOperation(op))
        throw ConfigError(at + ": not an asynchronous stand-in operation");
    if (!knobs.is_object())
        throw ConfigError(at + " must be an object");
    for (const auto& item : knobs.items()) {
        // Named locals rather than a structured binding: the lambdas below capture them.
        const std::string& key = item.key();
        const engine::json::Value& value = item.value();
        const std::string where = at + "." + key;
        if (key == "latency") {
            const auto frames = Integer(value, where, 1, kMaxLatencyFrames);
            Apply(where, [&] { control.SetLatency(op, static_cast<int>(frames)); });
        } else if (key == "failEvery") {
            Apply(where, [&] { control.FailEvery(op, Text(value, where)); });
        } else if (key == "neverComplete") {
            if (Flag(value, where))
                control.NeverComplete(op);
        } else if (key == "failNth") {
            if (!value.is_array() || value.size() > kMaxFailNth)
                throw ConfigError(where + " must be a list of at most 32 faults");
            for (std::size_t i = 0; i < value.size(); ++i) {
                const auto& fault = value[i];
                const std::string item = where + "[" + engine::FormatUInt(i) + "]";
                if (!fault.is_object() || fault.size() != 2 || !fault.contains("n") ||
                    !fault.contains("error"))
                    throw ConfigError(item + " must be {\"n\": number, \"error\": text}");
                const auto n = Integer(fault["n"], item + ".n", 1, 1000000);
                Apply(item, [&] {
                    control.FailNth(op, static_cast<int>(n), Text(fault["error"], item + ".error"));
                });
            }
        } else {
            throw ConfigError(where + ": unknown setting");
        }
    }
}

void ApplyAds(const engine::json::Value& knobs, StandinControl& control) {
    if (!knobs.is_object())
        throw ConfigError("ads must be an object");
    for (const auto& item : knobs.items()) {
        const std::string& key = item.key();
        const engine::json::Value& value = item.value();
        const std::string where = "ads." + key;
        if (key == "initFrames") {
            const auto frames = Integer(value, where, 0, kMaxLatencyFrames);
            Apply(where, [&] { control.SetAdInitFrames(static_cast<int>(frames)); });
        } else if (key == "showFrames") {
            const auto frames = Integer(value, where, 1, kMaxLatencyFrames);
            Apply(where, [&] { control.SetAdShowFrames(static_cast<int>(frames)); });
        } else if (key == "showMode") {
            const std::string& mode = Text(value, where);
            if (mode == "verified")
                control.SetAdShowMode(AdShowMode::Verified);
            else if (mode == "notVerified")
                control.SetAdShowMode(AdShowMode::NotVerified);
            else if (mode == "verifiedTwice")
                control.SetAdShowMode(AdShowMode::VerifiedTwice);
            else if (mode == "noCallbacks")
                control.SetAdShowMode(AdShowMode::NoCallbacks);
            else
                throw ConfigError(
                    where + " must be \"verified\", \"notVerified\", \"verifiedTwice\" or \"noCallbacks\"");
        } else if (key == "loadCached") {
            control.SetAdLoadCached(Flag(value, where));
        } else if (key == "loadErrorWithoutMessage") {
            control.SetAdLoadErrorWithoutMessage(Flag(value, where));
        } else {
            throw ConfigError(where + ": unknown setting");
        }
    }
}

void ApplyListOrder(const engine::json::Value& value, const std::string& key, StandinControl& control) {
    const std::string& order = Text(value, key);
    if (order == "insertion")
        control.SetListOrder(ListOrder::Insertion);
    else if (order == "reversed")
        control.SetListOrder(ListOrder::Reversed);
    else if (order == "shuffled")
        control.SetListOrder(ListOrder::Shuffled);
    else
        throw ConfigError(key + " must be \"insertion\", \"reversed\" or \"shuffled\"");
}

void ApplyAccountLogin(const engine::json::Value& value, const std::string& key, StandinControl& control) {
    const std::string& mode = Text(value, key);
    if (mode == "succeed")
        control.SetAccountLoginMode(AccountLoginMode::Succeed);
    else if (mode == "cancel")
        control.SetAccountLoginMode(AccountLoginMode::Cancel);
    else if (mode == "fail")
        control.SetAccountLoginMode(AccountLoginMode::Fail);
    else
        throw ConfigError(key + " must be \"succeed\", \"cancel\" or \"fail\"");
}

void ApplyComplianceResult(const engine::json::Value& value, const std::string& key,
                           StandinControl& control) {
    if (!value.is_object() || value.size() != 2 || !value.contains("code") || !value.contains("message"))
        throw ConfigError(key + " must be {\"code\": number, \"message\": text}");
    const auto code = Integer(value["code"], key + ".code", 0, 99999);
    Apply(key, [&] {
        control.SetComplianceResult(static_cast<int>(code), Text(value["message"], key + ".message"));
    });
}

void ApplyGiftCodeReply(const engine::json::Value& value, const std::string& key, StandinControl& control) {
    const std::string& mode = Text(value, key);
    static const std::map<std::string, GiftCodeReplyMode, std::less<>> modes{
        {"normal", GiftCodeReplyMode::Normal},
        {"oneItem", GiftCodeReplyMode::OneItem},
        {"lowerCaseKeys", GiftCodeReplyMode::LowerCaseKeys},
        {"broken", GiftCodeReplyMode::Broken},
        {"empty", GiftCodeReplyMode::Empty},
        {"negative", GiftCodeReplyMode::Negative},
        {"huge", GiftCodeReplyMode::Huge},
        {"status500", GiftCodeReplyMode::Status500}};
    const auto found = modes.find(mode);
    if (found == modes.end())
        throw ConfigError(key + " must be one of normal, oneItem, lowerCaseKeys, broken, empty, negative, "
                                "huge, status500");
    control.SetGiftCodeReplyMode(found->second);
}

void ApplyDocument(const engine::json::Value& doc, StandinControl& control, StandinSettings& settings) {
    if (!doc.is_object())
        throw ConfigError("the file must hold one object");
    for (const auto& item : doc.items()) {
        const std::string& key = item.key();
        const engine::json::Value& value = item.value();
        if (key == "localPlayerName") {
            const std::string& name = Text(value, key);
            if (engine::IsNullOrWhiteSpace(name) || name.size() > kMaxNameBytes ||
                engine::SanitizeForLog(name) != name)
                throw ConfigError(key + " must be 1..64 bytes of printable text");
            settings.localPlayerName = name;
        } else if (key == "listOrder") {
            ApplyListOrder(value, key, control);
        } else if (key == "clockBackSeconds") {
            const auto seconds = Integer(value, key, 0, std::numeric_limits<std::int64_t>::max());
            Apply(key, [&] { control.SetClockBack(seconds); });
        } else if (key == "emptyNextListing") {
            if (Flag(value, key))
                control.EmptyNextListing();
        } else if (key == "accountLogin") {
            ApplyAccountLogin(value, key, control);
        } else if (key == "firstLaunch") {
            control.SetFirstLaunch(Flag(value, key));
        } else if (key == "complianceResult") {
            ApplyComplianceResult(value, key, control);
        } else if (key == "giftCodeReply") {
            ApplyGiftCodeReply(value, key, control);
        } else if (key == "ads") {
            ApplyAds(value, control);
        } else if (key == "operations") {
            if (!value.is_object())
                throw ConfigError(key + " must be an object");
            for (const auto& op : value.items())
                ApplyOperation(op.key(), op.value(), control);
        } else {
            throw ConfigError(engine::SanitizeForLog(key, 64) + ": unknown setting");
        }
    }
}

} // namespace

std::string ApplyStandinConfig(std::string_view text, StandinControl& control, StandinSettings& settings) {
    engine::json::Value doc;
    engine::json::ParseError parseError;
    if (!engine::json::Parse(text, doc, parseError, {.maxBytes = kMaxConfigBytes, .maxDepth = 6}))
        return parseError.ToString();
    StandinControl nextControl = control;
    StandinSettings nextSettings = settings;
    try {
        ApplyDocument(doc, nextControl, nextSettings);
    } catch (const ConfigError& e) {
        return e.what();
    }
    control = std::move(nextControl);
    settings = std::move(nextSettings);
    return {};
}

std::string LoadStandinConfig(StandinContext& context) {
    const std::filesystem::path path = context.Folder() / "standin.json";
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size > kMaxConfigBytes) {
        std::string problem = "standin.json ignored: larger than 64 KiB";
        engine::Log::Error(problem);
        return problem;
    }
    engine::DiskFileStore files;
    engine::ReadTextResult read = files.ReadText(path);
    if (read.missing)
        return {};
    std::string problem = read.error;
    if (read.text) {
        StandinSettings settings = context.Settings();
        problem = ApplyStandinConfig(*read.text, context.Control(), settings);
        if (problem.empty())
            context.SetSettings(std::move(settings));
    }
    if (!problem.empty()) {
        problem = "standin.json ignored: " + problem;
        engine::Log::Error(problem);
    }
    return problem;
}

} // namespace sdk
