/*
 * Loads the two ids of the local account from a small JSON file, or creates them on first use.
 * Only a missing file leads to new ids; an unreadable or malformed one ends in a KitError, so an
 * existing identity is not silently replaced.
 */
#include "sdk/backend/LocalAccount.h"

#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"
#include "engine/util/Guid.h"
#include "sdk/standin/KitError.h"

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

constexpr std::size_t kMaxFileBytes = 4096;

// Accepts 32 lower-case hex digits with dashes at positions 8, 13, 18 and 23, 36 characters in
// all. Upper-case digits are refused.
bool IsGuidText(const engine::json::Value& value) {
    if (!value.is_string())
        return false;
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

LocalAccountIds LoadOrCreateLocalAccount(const std::filesystem::path& standinFolder,
                                         engine::IRandom& random) {
    const std::filesystem::path path = standinFolder / "local-account.json";
    engine::DiskFileStore files;
    engine::ReadTextResult read = files.ReadText(path);
    if (read.text) {
        engine::json::Value doc;
        engine::json::ParseError error;
        if (!engine::json::Parse(*read.text, doc, error, {.maxBytes = kMaxFileBytes, .maxDepth = 4}))
            throw KitError("the local account file " + path.string() + " is broken: " + error.ToString());
        // The order matters: contains runs before the subscripts, because operator[] on a mutable
        // JSON object would insert a null for an absent key.
        if (!doc.is_object() || !doc.contains("openid") || !doc.contains("unionid") ||
            !IsGuidText(doc["openid"]) || !IsGuidText(doc["unionid"]))
            throw KitError("the local account file " + path.string() +
                           " is broken: it needs \"openid\" and "
                           "\"unionid\" as GUIDs");
        return {doc["openid"].get<std::string>(), doc["unionid"].get<std::string>()};
    }
    if (!read.missing)
        throw KitError(read.error);

    // Braces evaluate from left to right, so openid takes the first GUID from the random source
    // and unionid the second.
    LocalAccountIds ids{engine::NewGuidText(random), engine::NewGuidText(random)};
    engine::json::Value doc = engine::json::Value::object();
    doc["openid"] = ids.openid;
    doc["unionid"] = ids.unionid;
    // The ids are returned only once they are on disk. If the write fails the caller gets an error
    // instead of ids that the next run could not find again.
    try {
        files.WriteTextAtomic(path, engine::json::Write(doc));
    } catch (const engine::FileError& e) {
        throw KitError(e.what());
    }
    return ids;
}

} // namespace sdk
