/*
 * Loads the platform settings from a committed JSON file and an optional override, and refuses
 * unknown, missing or malformed keys. One table, Keys, ties each JSON name to its member and its
 * check; ApplyFile uses it to store values and CheckPlatformSettings to test them. The committed
 * file must be complete and valid by itself before the override is applied, and the result is then
 * checked again. Failures leave as PlatformSettingsError through Fail.
 */
#include "platform/settings/PlatformSettings.h"

#include "engine/app/App.h"
#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"
#include "engine/util/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <string_view>

namespace {

constexpr std::size_t kMaxSettingsBytes = std::size_t{64} * 1024;
constexpr std::size_t kMaxTextBytes = 64;

using Form = std::function<bool(std::string_view)>;

// One row of the settings table; the member pointer lets the same loops read and write whichever
// text field the row names.
struct Key {
    std::string_view name;
    std::string PlatformSettings::*member;
    std::string_view form; // how the form reads in an error
    Form check;
};

// The length must match exactly. Each char goes through unsigned char, so a byte above 127 reaches
// the test as a positive number and not a negative one.
bool AllOf(std::string_view text, std::size_t length, int (*kind)(int)) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [kind](char c) {
               return kind(static_cast<unsigned char>(c)) != 0;
           });
}

int IsLowerAlnum(int c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
int IsAsciiAlnum(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
int IsAsciiDigit(int c) {
    return c >= '0' && c <= '9';
}

// The limit counts bytes, not characters: 21 characters of three bytes (63) fit, 22 (66) do not.
// The last test refuses text that the log sanitizer would alter.
bool PlainText(std::string_view text) {
    return !text.empty() && text.size() <= kMaxTextBytes && engine::IsValidUtf8(text) &&
           !engine::IsNullOrWhiteSpace(text) && engine::SanitizeForLog(text) == text;
}

bool ProviderName(std::string_view text) {
    return !text.empty() && text.size() <= kMaxTextBytes && std::all_of(text.begin(), text.end(), [](char c) {
        return IsAsciiAlnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

bool HttpsUrl(std::string_view url) {
    return engine::App::IsWebUrl(url) && engine::AsciiStartsWithIgnoreCase(url, "https://");
}

// "http://" + a loopback host + an optional port + an optional path, with no query or fragment.
bool LoopbackHttpUrl(std::string_view url) {
    if (!engine::App::IsWebUrl(url) || !url.starts_with("http://"))
        return false;
    std::string_view rest = url.substr(7);
    // An '@' is refused because what stands before it would be user info, with the real host
    // behind it.
    if (rest.find_first_of("?#@") != std::string_view::npos)
        return false;
    for (std::string_view host :
         {std::string_view("127.0.0.1"), std::string_view("localhost"), std::string_view("[::1]")}) {
        // This matches only a prefix; the return below settles whether the host really ends there,
        // so "localhostx" leaves "x" and is refused.
        if (!rest.starts_with(host))
            continue;
        std::string_view after = rest.substr(host.size());
        if (after.starts_with(":")) {
            after.remove_prefix(1);
            // For "localhost:8080/gift" this finds 4, the port is "8080" and "/gift" remains. When
            // only digits are left it is npos, and substr takes them all.
            const std::size_t digits = after.find_first_not_of("0123456789");
            const std::string_view port = after.substr(0, digits);
            if (port.empty() || port.size() > 5)
                return false;
            after.remove_prefix(port.size());
        }
        return after.empty() || after.starts_with("/");
    }
    return false;
}

bool GiftCodeUrl(std::string_view url) {
    return url == "standin://giftcode" || LoopbackHttpUrl(url);
}

// Built once on first use and kept until the program ends, so pointers from FindKey stay valid.
// The row order decides which bad key is reported first. Keep the array size equal to the number
// of rows: a spare row would hold a null member pointer. adDebugLog has no row, so a file that
// names it is refused.
const std::array<Key, 13>& Keys() {
    static const std::array<Key, 13> keys{{
        {"clientId", &PlatformSettings::clientId, "18 lower-case letters and digits",
         [](std::string_view v) { return AllOf(v, 18, IsLowerAlnum); }},
        {"clientToken", &PlatformSettings::clientToken, "40 letters and digits",
         [](std::string_view v) { return AllOf(v, 40, IsAsciiAlnum); }},
        {"serverUrl", &PlatformSettings::serverUrl, "an https address", HttpsUrl},
        {"region", &PlatformSettings::region, "a region name", PlainText},
        {"backendProvider", &PlatformSettings::backendProvider, "1 to 64 of A-Z, a-z, 0-9, '_' and '-'",
         ProviderName},
        {"privacyUrl", &PlatformSettings::privacyUrl, "an http or https address",
         [](std::string_view v) { return engine::App::IsWebUrl(v); }},
        {"chatGroupUrl", &PlatformSettings::chatGroupUrl, "an http or https address",
         [](std::string_view v) { return engine::App::IsWebUrl(v); }},
        {"adMediaId", &PlatformSettings::adMediaId, "7 digits",
         [](std::string_view v) { return AllOf(v, 7, IsAsciiDigit); }},
        {"adMediaName", &PlatformSettings::adMediaName, "1 to 64 bytes of printable text", PlainText},
        {"adMediaKey", &PlatformSettings::adMediaKey, "64 letters and digits",
         [](std::string_view v) { return AllOf(v, 64, IsAsciiAlnum); }},
        {"adSpaceId", &PlatformSettings::adSpaceId, "7 digits",
         [](std::string_view v) { return AllOf(v, 7, IsAsciiDigit); }},
        {"adRewardName", &PlatformSettings::adRewardName, "1 to 64 bytes of printable text", PlainText},
        {"giftCodeUrl", &PlatformSettings::giftCodeUrl,
         "\"standin://giftcode\" or an http address on the loopback interface", GiftCodeUrl},
    }};
    return keys;
}

// Names match exactly, case included; an unknown name gives null.
const Key* FindKey(std::string_view name) {
    for (const Key& key : Keys())
        if (key.name == name)
            return &key;
    return nullptr;
}

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw PlatformSettingsError(file + ": " + what);
}

// Applies the file's keys; every key present must be known and a text. Returns the keys it set.
std::vector<std::string> ApplyFile(const std::filesystem::path& path, PlatformSettings& settings) {
    const std::string file = path.string();
    const engine::ReadTextResult read = engine::ReadWholeFile(path);
    if (!read.text)
        Fail(file, read.missing ? "the file is missing" : "the file cannot be read");
    if (read.text->size() > kMaxSettingsBytes)
        Fail(file, "the file is larger than 64 KiB");
    engine::json::Value doc;
    engine::json::ParseError error;
    if (!engine::json::Parse(*read.text, doc, error, {.maxBytes = kMaxSettingsBytes, .maxDepth = 4}))
        Fail(file, "not JSON: " + error.ToString());
    // Must come before the loop, which reads the items as key and value pairs.
    if (!doc.is_object())
        Fail(file, "the file must hold one object");
    std::vector<std::string> set;
    for (const auto& item : doc.items()) {
        const Key* key = FindKey(item.key());
        // This name comes from the file, so it is sanitized and cut before it enters the message.
        if (!key)
            Fail(file, "\"" + engine::SanitizeForLog(item.key(), 64) + "\": unknown setting");
        if (!item.value().is_string())
            Fail(file, "\"" + std::string(key->name) + "\" must be a text");
        // Stored without a form check; the caller runs CheckPlatformSettings after the whole file
        // is applied.
        settings.*(key->member) = item.value().get<std::string>();
        set.push_back(std::string(key->name));
    }
    return set;
}

} // namespace

// Stops at the first key whose form fails.
void CheckPlatformSettings(const PlatformSettings& settings, const std::string& fileName) {
    for (const Key& key : Keys())
        if (!key.check(settings.*(key.member)))
            Fail(fileName, "\"" + std::string(key.name) + "\" must be " + std::string(key.form));
}

PlatformSettings LoadPlatformSettings(const std::filesystem::path& committedFile,
                                      const std::filesystem::path& overrideFile) {
    PlatformSettings settings;
    const std::vector<std::string> committed = ApplyFile(committedFile, settings);
    // Runs before the form check, so an absent key is reported as missing and not as malformed.
    for (const Key& key : Keys())
        if (std::find(committed.begin(), committed.end(), key.name) == committed.end())
            Fail(committedFile.string(), "\"" + std::string(key.name) + "\" is missing");
    // Checked before the override is read, so an override cannot mend a malformed committed value,
    // and a later failure can only come from the override.
    CheckPlatformSettings(settings, committedFile.string());
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no override instead of
    // throwing.
    if (!overrideFile.empty() && std::filesystem::exists(overrideFile, ec)) {
        // The returned keys are ignored, because an override may set just some of them.
        ApplyFile(overrideFile, settings);
        CheckPlatformSettings(settings, overrideFile.string());
    }
#ifdef NDEBUG
    // Set by the build type alone, after both files.
    settings.adDebugLog = false;
#else
    settings.adDebugLog = true;
#endif
    return settings;
}
