/*
 * Implements the account kit on files in the context's folder. A login writes a random token to
 * disk, and the other calls read it back through ReadToken, so the token file is the whole login
 * state. The task calls first get a plan from Control().Begin and hand it to _async together with
 * their work, while Init and Logout record the call and act at once. The player's ids live apart
 * from the token, in the local account, and Issued compares a caller's data with both.
 */
#include "sdk/account/StandinAccountKit.h"

#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"
#include "engine/util/Random.h"
#include "sdk/backend/LocalAccount.h"
#include "sdk/standin/KitError.h"
#include "sdk/standin/StandinContext.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace sdk {
namespace {

constexpr std::string_view kTokenFile = "account-token.json";
constexpr std::size_t kMaxTokenFileBytes = 4096;

std::string RandomHex(engine::IRandom& random, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < digits; ++i)
        text += kHex[random.Next(16)];
    return text;
}

} // namespace

// The log callback keeps a reference to the context, as the kit itself does, so the context must
// outlive the kit.
StandinAccountKit::StandinAccountKit(StandinContext& context)
    : _context(context), _async(context.GetDispatcher(),
                                [&context](KitLogLevel level, std::string_view op, std::string_view error) {
                                    context.Emit(level, std::string(op) + " failed: " + std::string(error));
                                }) {}

std::filesystem::path StandinAccountKit::TokenFile() const {
    return _context.Folder() / kTokenFile;
}

// The client id is neither used nor recorded.
void StandinAccountKit::Init(const std::string&) {
    _context.Control().Record(ops::kAccountInit, "");
}

// A file that is missing, too large, malformed or incomplete gives the same result as no login,
// not an error.
std::optional<AccessToken> StandinAccountKit::ReadToken() const {
    const engine::ReadTextResult read = engine::ReadWholeFile(TokenFile());
    if (!read.text)
        return std::nullopt;
    engine::json::Value doc;
    engine::json::ParseError error;
    if (!engine::json::Parse(*read.text, doc, error, {.maxBytes = kMaxTokenFileBytes, .maxDepth = 2}) ||
        !doc.is_object())
        return std::nullopt;
    AccessToken token;
    // Pairs each JSON key with the field it fills, so one loop checks and copies all five. A
    // single key that is absent or not a string rejects the whole token.
    for (auto [key, member] :
         {std::pair{"kid", &AccessToken::kid}, std::pair{"access_token", &AccessToken::accessToken},
          std::pair{"token_type", &AccessToken::tokenType}, std::pair{"mac_key", &AccessToken::macKey},
          std::pair{"mac_algorithm", &AccessToken::macAlgorithm}}) {
        if (!doc.contains(key) || !doc[key].is_string())
            return std::nullopt;
        token.*member = doc[key].get<std::string>();
    }
    // Only the access token must be non-empty; the other four fields may be empty strings.
    if (token.accessToken.empty())
        return std::nullopt;
    return token;
}

// Replaces the token file, so after a second login Issued no longer accepts the first token.
AccessToken StandinAccountKit::IssueToken() {
    engine::IRandom& random = _context.GetRandom();
    AccessToken token{.kid = RandomHex(random, 16),
                      .accessToken = RandomHex(random, 40),
                      .tokenType = "mac",
                      .macKey = RandomHex(random, 40),
                      .macAlgorithm = "hmac-sha-1"};
    engine::json::Value doc = engine::json::Value::object();
    doc["kid"] = token.kid;
    doc["access_token"] = token.accessToken;
    doc["token_type"] = token.tokenType;
    doc["mac_key"] = token.macKey;
    doc["mac_algorithm"] = token.macAlgorithm;
    // Owner-only, and no "<name>.bak": a logged-out token must not stay on disk.
    engine::DiskFileStore().WriteTextAtomic(TokenFile(), engine::json::Write(doc),
                                            engine::AtomicWriteOptions{.mode = 0600, .keepBackup = false});
    return token;
}

engine::Task<AccessToken> StandinAccountKit::GetCachedToken() {
    const CallPlan plan = _context.Control().Begin(ops::kAccountCachedToken, "");
    return _async.Run<AccessToken>(ops::kAccountCachedToken, plan, [this] {
        std::optional<AccessToken> token = ReadToken();
        // Throwing KitError inside the work is how these calls report failure; the caller gets it
        // through the task.
        if (!token)
            throw KitError("no cached token");
        return *token;
    });
}

engine::Task<AccessToken> StandinAccountKit::Login() {
    const CallPlan plan = _context.Control().Begin(ops::kAccountLogin, "");
    return _async.Run<AccessToken>(ops::kAccountLogin, plan, [this] {
        // The mode is read when the work runs, not when Login is called. Only Succeed reaches
        // IssueToken, so a cancelled or failed login leaves an earlier token file as it was.
        switch (_context.Control().GetAccountLoginMode()) {
        case AccountLoginMode::Cancel:
            throw KitError("the player cancelled the login");
        case AccountLoginMode::Fail:
            throw KitError("the login failed");
        case AccountLoginMode::Succeed:
            break;
        }
        return IssueToken();
    });
}

engine::Task<AccountProfile> StandinAccountKit::GetProfile() {
    const CallPlan plan = _context.Control().Begin(ops::kAccountProfile, "");
    return _async.Run<AccountProfile>(ops::kAccountProfile, plan, [this] {
        // The token only proves that someone is logged in. The ids come from the local account, so
        // they stay the same when a new login changes the token.
        if (!ReadToken())
            throw KitError("not logged in");
        const LocalAccountIds ids = LoadOrCreateLocalAccount(_context.Folder(), _context.GetRandom());
        return AccountProfile{.openid = ids.openid,
                              .name = _context.Settings().localPlayerName,
                              .avatar = "",
                              .unionid = ids.unionid};
    });
}

void StandinAccountKit::Logout() {
    _context.Control().Record(ops::kAccountLogout, "");
    std::error_code ignored;
    // With an error_code, remove does not throw, and a missing file is no error, so logging out
    // twice is harmless.
    std::filesystem::remove(TokenFile(), ignored);
    // The += appends to the file name itself, giving account-token.json.bak, where / would name a
    // child path.
    std::filesystem::remove(std::filesystem::path(TokenFile()) += ".bak", ignored);
}

void StandinAccountKit::EnsureCachedToken() {
    // A damaged token file counts as none here and is overwritten with a new token.
    if (!ReadToken())
        IssueToken();
}

bool StandinAccountKit::Issued(const std::vector<std::pair<std::string, std::string>>& auth) const {
    const std::optional<AccessToken> token = ReadToken();
    if (!token)
        return false;
    std::string accessToken, unionid;
    // The order of the pairs does not matter, and the last one wins if a key is repeated. A
    // missing access token stays empty and cannot match, because ReadToken never returns an empty
    // one.
    for (const auto& [key, value] : auth) {
        if (key == "access_token")
            accessToken = value;
        else if (key == "unionid")
            unionid = value;
    }
    const std::filesystem::path file = _context.Folder() / "local-account.json";
    std::error_code ec;
    // LoadOrCreateLocalAccount would make an account when there is none. Testing for the file
    // first keeps this check from creating ids, and without an account the answer is false.
    if (!std::filesystem::exists(file, ec))
        return false;
    engine::Random unused(0); // the ids exist: nothing is drawn
    return accessToken == token->accessToken &&
           unionid == LoadOrCreateLocalAccount(_context.Folder(), unused).unionid;
}

} // namespace sdk
