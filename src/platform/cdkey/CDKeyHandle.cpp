/*
 * Redeems a typed gift code, from the signed request to the saved reward. Open checks the text,
 * draws a nonce and starts the StartRequest routine, which posts the body, waits frame by frame
 * and hands the outcome to GetCDKeyReward. That method has the reply checked against nonceStr, the
 * nonce Open stored, and applies the grant inside the profile transaction. The component may end
 * during the wait, so the routine owns copies of its inputs and looks the component up again
 * afterwards.
 */
#include "platform/cdkey/CDKeyHandle.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/IHttpClient.h"
#include "engine/json/Json.h"

#include "engine/log/Log.h"
#include "engine/routine/Wait.h"
#include "engine/util/Clock.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "engine/util/Sha1.h"
#include "engine/util/Text.h"
#include "platform/cdkey/Activity.h"
#include "platform/saves/GameSaves.h"
#include "profile/chests/RewardTally.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace {

constexpr std::string_view kNonceCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kLogName = "gift code";

std::string JoinUrl(std::string_view base, std::string_view path) {
    // Trailing slashes are dropped from the base only, so the path must bring its own: "base//"
    // and "/x" give "base/x".
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    return std::string(base) + std::string(path);
}

// Builds the log form of the rewards, such as "[A:5;B:2]", or "[]" for an empty list.
std::string ItemsText(const std::vector<Activity::Item>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ";";
        text += items[i].Name + ":" + engine::FormatInt(items[i].Number);
    }
    return text + "]";
}

// Releases the request when the routine ends or is stopped, so no completion arrives afterwards.
class ReleaseOnExit {
public:
    explicit ReleaseOnExit(std::shared_ptr<engine::HttpRequest> request) : _request(std::move(request)) {}
    // Not copyable, since each copy's destructor would release the same request again.
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;
    ~ReleaseOnExit() { _request->Release(); }

private:
    std::shared_ptr<engine::HttpRequest> _request;
};

} // namespace

CDKeyHandle::CDKeyHandle(Services services) : _services(std::move(services)) {
    // The generator is the one service checked here that has no fallback, so its absence stops
    // construction instead of failing at the first nonce.
    if (!_services.random)
        throw std::invalid_argument("CDKeyHandle needs a random generator");
    if (!_services.getUser)
        _services.getUser = [] { return Game::GetUser(); };
    if (!_services.transaction)
        _services.transaction = []() -> IProfileTransaction& { return Game::GameSaves(); };
    if (!_services.addToTally)
        _services.addToTally = [](int yuanbao, int yuque) {
            CDKeyRewardCounter& tally = Game::CdKeyRewardCounter();
            // The tally is cleared first so that it shows this code's amounts alone; the balances
            // below are added to and keep what they held.
            tally.Reset();
            tally.AddYuanBao(yuanbao);
            tally.AddYuQue(yuque);
        };
    if (!_services.addToWealth)
        _services.addToWealth = [](int yuanbao, int yuque) {
            PlayerData& player = Game::World().PlayerData();
            player.WealthYuanBao().AddYuanBao(yuanbao);
            player.WealthYuQue().AddYuQue(yuque);
        };
    if (!_services.showTips)
        _services.showTips = [](int tip) { Game::SendEvent(GameEvents::showTips, tip); };
    if (!_services.networkRequest)
        _services.networkRequest = [](bool on) { Game::SendEvent(GameEvents::IsNetworkRequest, on); };
    if (!_services.openCDKey)
        _services.openCDKey = [] { Game::SendEvent(GameEvents::OpenCDKey); };
}

// Defined here because Services owns a unique_ptr to IRandom, which the header only declares;
// destroying it needs the full type.
CDKeyHandle::~CDKeyHandle() = default;

std::string CDKeyHandle::GenerateRandomString(int length) {
    std::string text;
    // A negative length would turn into a huge size when cast, so it reserves nothing; the loop is
    // then skipped and the result is empty.
    text.reserve(static_cast<std::size_t>(length > 0 ? length : 0));
    // The alphabet has 26 + 26 + 10 = 62 characters. The drawn value is used directly as an index,
    // so it has to lie in 0 to 61.
    for (int i = 0; i < length; ++i)
        text += kNonceCharacters[static_cast<std::size_t>(
            _services.random->Next(static_cast<int>(kNonceCharacters.size())))];
    return text;
}

std::string CDKeyHandle::GetSign(std::int64_t timestamp, std::string_view nonce, std::string_view clientId) {
    // The parts are joined without separators, in this order: timestamp 1700, nonce "Ab3" and
    // client id "c1" hash the text "1700Ab3c1".
    return engine::Sha1Hex(engine::FormatInt(timestamp) + std::string(nonce) + std::string(clientId));
}

std::string CDKeyHandle::RequestBody(std::string_view clientId, std::string_view giftCode,
                                     std::string_view characterId, std::string_view nonce,
                                     std::int64_t timestamp, std::string_view sign) {
    engine::json::Value body = engine::json::Value::object();
    body["client_id"] = std::string(clientId);
    body["gift_code"] = std::string(giftCode);
    body["character_id"] = std::string(characterId);
    body["nonce_str"] = std::string(nonce);
    body["timestamp"] = timestamp;
    body["sign"] = std::string(sign);
    return engine::json::Write(body);
}

void CDKeyHandle::Open(std::string input) {
    if (_request.Running()) {
        engine::Log::Warning("CDKeyHandle.Open: a redemption is still waiting for its answer; ignored");
        return;
    }
    // The code becomes a JSON string, and JSON text must be valid UTF-8, so other bytes are
    // refused before a nonce is drawn or a request made.
    if (!engine::IsValidUtf8(input)) {
        engine::Log::Warning("CDKeyHandle.Open: the typed code is not UTF-8 text");
        _services.showTips(kGiftCodeFailedTip);
        return;
    }
    // Kept in the member as well as passed to the routine: GetCDKeyReward compares the reply's
    // nonce with this one, so it must stay unchanged until the answer is handled.
    nonceStr = GenerateRandomString(kNonceLength);
    const std::string characterId = _services.getUser().first;
    _request = engine::StartRoutine(*this, StartRequest(Self<CDKeyHandle>(), nonceStr, _services.clientId,
                                                        std::move(input), characterId));
}

// Static, with parameters taken by value: they live in the coroutine's own frame across the waits,
// where references to Open's locals would dangle.
engine::Routine CDKeyHandle::StartRequest(engine::Handle<CDKeyHandle> self, std::string nonce,
                                          std::string clientId, std::string giftCode,
                                          std::string characterId) {
    // Read once, because the signature and the body must carry the same timestamp; two readings
    // could differ by a second.
    const std::int64_t t = self->_services.clock.UtcEpochSeconds();
    const std::string sign = GetSign(t, nonce, clientId);
    const std::string body = RequestBody(clientId, giftCode, characterId, nonce, t, sign);
    const std::shared_ptr<engine::HttpRequest> request = self->_services.http.Post(
        JoinUrl(self->_services.serviceUrl, kPath), {{"Content-Type", "application/json"}}, body);
    request->SetLogName(kLogName);
    // Lives in the coroutine's frame, so its destructor runs both when the routine returns and
    // when it is destroyed in the middle of the wait.
    const ReleaseOnExit held(request);
    while (!request->IsDone())
        co_await engine::NextFrame{};

    // The component may have gone during the wait, so the handle is asked again before any member
    // is used.
    CDKeyHandle* handle = self.Get();
    if (!handle)
        co_return;
    // The request has ended: a second Open may start while the reply is handled.
    if (request->Succeeded()) {
        const std::string reply = request->Body();
        // After this call only the request and the local text are used, not the component.
        handle->GetCDKeyReward(true, reply);
        engine::Log::Info("API request succeeded");
        engine::Log::Info(engine::SanitizeForLog(reply));
    } else {
        const std::string error = request->Error();
        handle->GetCDKeyReward(false, error);
        engine::Log::Warning("API request failed: " + engine::SanitizeForLog(error));
        engine::Log::Info(engine::SanitizeForLog(request->Body()));
    }
}

void CDKeyHandle::GetCDKeyReward(bool isSuccess, const std::string& data) {
    if (!isSuccess) {
        _services.showTips(kGiftCodeFailedTip);
        return;
    }
    const GiftCodeReply reply = ReadGiftCodeReply(data, nonceStr);
    // Logged before the grant is looked at, so a refused reply leaves its fields in the log too.
    // The text comes from the service, hence the clean-up for logging.
    if (reply.activity) {
        const Activity& a = *reply.activity;
        engine::Log::Info(engine::SanitizeForLog(
            engine::Log::Format("{0},{1},{2},{3},", a.activity_id, a.c_sign, ItemsText(a.content_obj),
                                a.Error) +
            engine::Log::Format("{0},{1},{2},{3}", a.nonce_str, a.Sign, a.Success, a.Timestamp)));
    }
    if (!reply.grant) {
        engine::Log::Warning("CDKeyHandle: nothing granted: " + reply.why);
        _services.showTips(reply.tip);
        return;
    }
    const GiftCodeGrant grant = *reply.grant;
    _services.networkRequest(true);
    // Copied so that the completion below does not need this: the flag raised above can still be
    // lowered if the save finishes after the component has ended.
    auto networkRequest = _services.networkRequest;
    _services.transaction().BackupAndPush(
        [this, grant] {
            // The amounts go in before openCDKey, so whatever reacts to that event finds the tally
            // and balances already changed.
            GetRewards(grant.yuanBao, grant.yuQue);
            _services.openCDKey();
            _services.showTips(kGiftCodeGrantedTip);
        },
        [networkRequest](bool ok) {
            engine::Log::Info(ok ? "存档成功" : "存档失败");
            // Lowered whether the save succeeded or failed; otherwise the game would stay in its
            // network-request state.
            networkRequest(false);
        });
    // One redemption runs at a time, so no other request is waiting here to be stopped.
}

void CDKeyHandle::GetRewards(int yuanbao, int yuque) {
    // With the default functions, a tally of 30 and 2 followed by a grant of 50 and 5 becomes 50
    // and 5, not 80 and 7, while the balances rise by 50 and 5.
    _services.addToTally(yuanbao, yuque);
    _services.addToWealth(yuanbao, yuque);
}
