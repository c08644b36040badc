#pragma once

#include "engine/base/Component.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class IClock;
class IHttpClient;
class IRandom;
} // namespace engine
class IProfileTransaction;

// Gift-code redemption on the game scene: sends the typed code in a signed request to the gift-code service,
// checks the reply whole and grants its YuanBao and YuQue through the profile transaction. One redemption at
// a time. Frame thread only; the request routine ends with the component.
class CDKeyHandle final : public engine::Component {
public:
    struct Services {
        engine::IHttpClient& http;               // outlives the component
        const engine::IClock& clock;             // outlives the component
        std::unique_ptr<engine::IRandom> random; // draws every nonce
        std::string clientId;
        std::string serviceUrl; // the gift-code service's address, without the path
        // Each defaults to the game root's when left empty.
        std::function<std::pair<std::string, std::string>()> getUser; // Game::GetUser
        std::function<IProfileTransaction&()> transaction;            // Game::GameSaves
        std::function<void(int yuanbao, int yuque)> addToTally;       // Game::CdKeyRewardCounter
        std::function<void(int yuanbao, int yuque)> addToWealth;      // the profile's YuanBao and YuQue
        std::function<void(int tip)> showTips;                        // "showTips"
        std::function<void(bool on)> networkRequest;                  // "IsNetworkRequest"
        std::function<void()> openCDKey;                              // "OpenCDKey"
    };

    static constexpr std::string_view kPath = "/api/v1.0/cdk/game/submit-simple";
    static constexpr int kNonceLength = 10;

    explicit CDKeyHandle(Services services);
    ~CDKeyHandle() override;

    // Redeems the typed code. Ignored (and logged) while a request waits.
    void Open(std::string input);
    // `length` characters drawn from A-Z, a-z, 0-9.
    std::string GenerateRandomString(int length);
    // Lower-case hex SHA-1 of the timestamp's digits, the nonce and the client id, joined.
    static std::string GetSign(std::int64_t timestamp, std::string_view nonceStr, std::string_view clientId);
    // The request body: six members in order, the timestamp unquoted.
    static std::string RequestBody(std::string_view clientId, std::string_view giftCode,
                                   std::string_view characterId, std::string_view nonceStr,
                                   std::int64_t timestamp, std::string_view sign);
    // The reply handler.
    void GetCDKeyReward(bool isSuccess, const std::string& data);
    // The grant: the gift-code tally reset to these amounts, and the balances raised by them.
    void GetRewards(int yuanbao, int yuque);

    const std::string& NonceStr() const { return nonceStr; }
    bool RequestPending() const { return _request.Running(); }

    std::string TypeName() const override { return "CDKeyHandle"; }

private:
    static engine::Routine StartRequest(engine::Handle<CDKeyHandle> self, std::string nonceStr,
                                        std::string clientId, std::string giftCode, std::string characterId);

    Services _services;
    std::string nonceStr;
    engine::RoutineHandle _request;
};
